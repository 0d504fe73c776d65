// Adaptive drawing at any size and in any parameter units: surfaces against the silhouettes
// computed from their equations. Every pixel lying wholly inside a silhouette is drawn (after
// GAPFILL; the count before it is shown), nothing is drawn well outside it, and a higher quality
// takes more samples.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "interpreter/render_harness.h"
#include "platform/machine.h"
#include "render/gap_fill.h"

namespace quendix {
namespace {

constexpr double kPi = 3.14159265358979;

// Whether the viewing ray through the projection coordinates (px, py) = (x / z, y / z) meets the
// surface: the silhouette.
using Silhouette = std::function<bool(double px, double py)>;

struct Surface {
  std::string name;
  std::string part;      // the object part, placed at (0, 0, distance)
  double distance = 0;
  double zoom = 1;       // the lens magnifies this much over the plain camera
  Silhouette inside;     // computed with the object at (0, 0, distance)
};

std::string Number(double v) {
  char text[40];
  std::snprintf(text, sizeof text, "%.9g", v);
  return text;
}

// A torus around the viewing axis, ring radius R and tube R / 3, seen from 16 R; its parameters
// are angles, or lengths along the ring and the tube.
Surface Torus(double R, bool angles) {
  const double r = R / 3.0, d = 16.0 * R;
  const std::string ring = Number(R), tube = Number(r);
  std::string part;
  if (angles) {
    part = "DRAW U = 0 TO 2 * \xE3\n  DRAW V = 0 TO 2 * \xE3\n    X = (" + ring + " + " + tube + " * COS V) * COS U\n" +
           "    Y = (" + ring + " + " + tube + " * COS V) * SIN U\n    Z = " + tube + " * SIN V";
  } else {
    part = "DRAW U = 0 TO 2 * \xE3 * " + ring + "\n  DRAW V = 0 TO 2 * \xE3 * " + tube + "\n" +
           "    X = (" + ring + " + " + tube + " * COS (V / " + tube + ")) * COS (U / " + ring + ")\n" +
           "    Y = (" + ring + " + " + tube + " * COS (V / " + tube + ")) * SIN (U / " + ring + ")\n" +
           "    Z = " + tube + " * SIN (V / " + tube + ")";
  }
  // A ray meets the tube where it passes through the tube's cross-section at the ring's depth.
  return {std::string("torus R ") + ring + (angles ? " angles" : " lengths"), part, d, 1.0,
          [=](double px, double py) { return std::fabs(std::hypot(px * d, py * d) - R) < r; }};
}

// The plane of U, V = 0 TO 1 scaled by s, seen from 8 s (the lens magnifies small ones, whose
// distance cannot come below the near plane).
Surface Plane(double s) {
  const double zoom = s < 1.0 ? 1.0 / s : 1.0, d = 8.0 * s * zoom;
  const std::string k = Number(s);
  return {"plane 0..1 scaled " + k,
          "DRAW U = 0 TO 1\n  DRAW V = 0 TO 1\n    X = " + k + " * U - " + k + " / 2\n    Y = " + k + " * V - " + k +
              " / 2\n    Z = 0",
          d, zoom, [=](double px, double py) { return std::fabs(px * d) < s / 2 && std::fabs(py * d) < s / 2; }};
}

// The plane -1..1 squared at 5, turned about the viewing axis (its rows cross the pixels
// diagonally) or tilted back about the horizontal axis.
Surface TurnedPlane(double degrees, bool tilted) {
  const double a = degrees * kPi / 180.0, d = 5.0;
  const std::string rotation = std::string(tilted ? "ROTATE X, " : "ROTATE Z, ") + Number(a);
  return {std::string(tilted ? "plane tilted " : "plane turned ") + Number(degrees),
          rotation + "\nDRAW U = -1 TO 1\n  DRAW V = -1 TO 1\n    X = U\n    Y = V\n    Z = 0", d, 1.0,
          [=](double px, double py) {
            // ROTATE Z carries (x, y) to (x cos a + y sin a, y cos a - x sin a); ROTATE X
            // carries the plane's (v, 0) in (y, z) to (v cos a, -v sin a).
            if (!tilted) {
              const double x = px * d, y = py * d;
              const double u = x * std::cos(a) - y * std::sin(a), v = x * std::sin(a) + y * std::cos(a);
              return std::fabs(u) < 1 && std::fabs(v) < 1;
            }
            const double v = d * py / (std::cos(a) + py * std::sin(a)), t = d - v * std::sin(a);
            if (t > 0 && std::fabs(v) < 1 && std::fabs(px * t) < 1) return true;
            return false;
          }};
}

// The lens and distance of a solid of radius r: 5 r away, magnified below radius 1.
void SolidView(double r, double& d, double& zoom) {
  zoom = r < 1.0 ? 1.0 / r : 1.0;
  d = 5.0 * r * zoom;
}

Surface Disc(double r) {
  double d, zoom;
  SolidView(r, d, zoom);
  return {"disc " + Number(r), "Z = 0\nDISK X, Y, R, A AT 0, 0 SIZE 0, " + Number(r), d, zoom,
          [=](double px, double py) { return std::hypot(px * d, py * d) < r; }};
}

Surface Sphere(double r) {
  double d, zoom;
  SolidView(r, d, zoom);
  return {"sphere " + Number(r), "SPHERE A, B AT 0, 0, 0 SIZE " + Number(r), d, zoom,
          [=](double px, double py) {
            const double q = px * px + py * py;
            return d * d * q / (1.0 + q) < r * r;
          }};
}

// A cylinder along X from -r to r, of radius r.
Surface Cylinder(double r) {
  double d, zoom;
  SolidView(r, d, zoom);
  const std::string k = Number(r);
  return {"cylinder " + k, "CYLINDER X, Y, Z, A AT -" + k + ", 0, 0 SIZE 2 * " + k + ", " + k + ", " + k, d, zoom,
          [=](double px, double py) {
            // where the ray's (y, z) part crosses the circle of radius r about (0, d)
            const double a = py * py + 1.0, b = -2.0 * d, c = d * d - r * r;
            const double disc = b * b - 4 * a * c;
            if (disc < 0) return false;
            for (const double t : {(-b - std::sqrt(disc)) / (2 * a), (-b + std::sqrt(disc)) / (2 * a)}) {
              if (std::fabs(px * t) < r) return true;
            }
            return false;
          }};
}

// A flat cone of radius r and length r / 10 seen along its axis: its rings grow ten times faster
// than they advance, and its first ring step, a pixel in object units, passes the cone's length.
Surface Cone(double r) {
  double d, zoom;
  SolidView(r, d, zoom);
  const std::string k = Number(r);
  const double l = r / 10.0;
  return {"cone " + k, "ROTATE Y, 1.5707963\nCYLINDER X, Y, Z, A AT 0, 0, 0 SIZE " + Number(l) + ", 0, " + k, d, zoom,
          // the rim lies at most l nearer or farther than d
          [=](double px, double py) { return std::hypot(px, py) * (d + l) < r; }};
}

struct Coverage {
  int inside = 0;        // pixels wholly inside the silhouette
  int missing = 0;       // of those, not drawn
  int missingAfterFill = 0;
  int outside = 0;       // drawn, though wholly outside
  std::uint64_t samples = 0;
};

class SurfaceCoverageTest : public RenderTest {
 protected:
  Coverage Cover(const Surface& surface, int quality) {
    // FOCUS f gives the horizontal scale 160 / tan(f / 2); the plain lens is 0.6.
    const double focus = 2.0 * std::atan(std::tan(0.3) / surface.zoom);
    const std::string camera = "FOCUS " + Number(focus);
    const std::string action = "COLOR 40\nLUSTER 1\nQUALITY " + std::to_string(quality) + "\nPOSITION 0, 0, " +
                               Number(surface.distance) + "\nCOMPILE";
    ObjectDocument document = TestDocument({{"P", surface.part}}, action, camera);
    RunOutcome outcome = Run(document);
    EXPECT_EQ(outcome.code, -1) << surface.name << ": " << outcome.Report();
    Coverage c;
    c.samples = drawCounts.samples;
    std::vector<int> wholly(kRenderPixels, 0);  // 1 inside, -1 outside, 0 on the edge
    for (int row = 0; row < 200; ++row) {
      for (int column = 0; column < 320; ++column) {
        int in = 0;
        // the pixel grown by one pixel on every side, sampled on a grid
        for (int i = 0; i <= 6; ++i) {
          for (int j = 0; j <= 6; ++j) {
            const double sx = column - 161.0 + i * 0.5, sy = 101.0 - row - j * 0.5;
            in += surface.inside(sx / view.hs, sy / view.vs) ? 1 : 0;
          }
        }
        wholly[static_cast<std::size_t>(row * 320 + column)] = in == 49 ? 1 : in == 0 ? -1 : 0;
      }
    }
    const auto count = [&](int& missing, int* outside) {
      for (int p = 0; p < kRenderPixels; ++p) {
        const bool drawn = TheDisplay().graphics[static_cast<std::size_t>(p)] != 0;
        if (wholly[static_cast<std::size_t>(p)] == 1 && !drawn) ++missing;
        if (outside != nullptr && wholly[static_cast<std::size_t>(p)] == -1 && drawn) ++*outside;
      }
    };
    for (int p = 0; p < kRenderPixels; ++p) c.inside += wholly[static_cast<std::size_t>(p)] == 1;
    count(c.missing, &c.outside);
    FillGaps(*buffers);
    count(c.missingAfterFill, nullptr);
    return c;
  }

  void CheckAll(const std::vector<Surface>& surfaces) {
    for (const Surface& surface : surfaces) {
      std::uint64_t fewer = 0;
      for (const int quality : {0, 5, 9}) {
        const Coverage c = Cover(surface, quality);
        std::printf("%-28s q%d  inside %5d  missing %4d  after GAPFILL %3d  outside %3d  samples %8llu\n",
                    surface.name.c_str(), quality, c.inside, c.missing, c.missingAfterFill, c.outside,
                    static_cast<unsigned long long>(c.samples));
        EXPECT_GT(c.inside, 300) << surface.name;
        EXPECT_EQ(c.missingAfterFill, 0) << surface.name << " at quality " << quality;
        EXPECT_EQ(c.outside, 0) << surface.name << " at quality " << quality;
        EXPECT_GT(c.samples, fewer) << surface.name << ": quality " << quality << " takes no more samples";
        fewer = c.samples;
        TearDown();
        SetUp();
      }
    }
  }
};

TEST_F(SurfaceCoverageTest, ToriWithAngleParameters) { CheckAll({Torus(1, true), Torus(30, true), Torus(300, true)}); }

TEST_F(SurfaceCoverageTest, ToriWithLengthParameters) {
  CheckAll({Torus(1, false), Torus(30, false), Torus(300, false)});
}

TEST_F(SurfaceCoverageTest, PlanesOfUnitParametersScaledAndTurned) {
  CheckAll({Plane(20), Plane(0.01), TurnedPlane(30, false), TurnedPlane(45, false), TurnedPlane(30, true),
            TurnedPlane(45, true)});
}

TEST_F(SurfaceCoverageTest, DiscsOfRadius0_01To1000) { CheckAll({Disc(0.01), Disc(1), Disc(1000)}); }

TEST_F(SurfaceCoverageTest, SpheresOfRadius0_01To1000) { CheckAll({Sphere(0.01), Sphere(1), Sphere(1000)}); }

TEST_F(SurfaceCoverageTest, CylindersOfRadius0_01To1000) { CheckAll({Cylinder(0.01), Cylinder(1), Cylinder(1000)}); }

TEST_F(SurfaceCoverageTest, FlatConesOfRadius0_01To1000) { CheckAll({Cone(0.01), Cone(1), Cone(1000)}); }

}  // namespace
}  // namespace quendix
