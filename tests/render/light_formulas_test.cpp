// SurfaceSlopes, LightContribution and the shade rule on depth buffers holding known planes.
#include "render/light_formulas.h"
#include "platform/machine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace quendix {
namespace {

constexpr int kCentre = 100 * 320 + 160;

class LightFormulasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    buffers = AllocateRenderBuffers(TheDisplay().graphics.data());
    ClearRenderBuffers(*buffers);
    picture.fill(0);
    buffers->picture = picture.data();
  }
  // Paints every pixel with colour and the depth of the plane z = z0 + k x (camera space).
  void Plane(float z0, float k, int colour) {
    for (int p = 0; p < kRenderPixels; ++p) {
      const float ray = static_cast<float>(p % 320 - 160) / hs;
      buffers->depth[p] = z0 / (1.0f - k * ray);
      picture[p] = static_cast<std::uint8_t>(colour);
    }
  }
  float Light(Point3 position, int luster, float radial = 0.0f, int pixel = kCentre) {
    LightVector light{position, 4.0f};
    return LightContribution(*buffers, hs, vs, light, radial, pixel, luster);
  }

  const float hs = static_cast<float>(160.0 / std::tan(0.3));
  const float vs = 0.8f * hs;
  std::unique_ptr<RenderBuffers> buffers;
  std::array<std::uint8_t, kRenderPixels> picture{};
};

TEST_F(LightFormulasTest, SurfaceSquareToTheRayAtTheCentre) {
  Plane(20.0f, 0.0f, 0x25);
  const SurfaceSlope slope = SurfaceSlopes(*buffers, hs, vs, kCentre);
  EXPECT_EQ(slope.mx, 0.0f);
  EXPECT_EQ(slope.my, 0.0f);
  EXPECT_EQ(slope.ax, 0.0f);
  EXPECT_EQ(slope.ay, 0.0f);
  EXPECT_EQ(Light({0, 0, 0}, 1), 1.0f);  // a light at the eye: incidence 0
  EXPECT_EQ(Light({0, 0, 0}, 2), 2.0f);  // glossy: plus 1 / 1^e
  EXPECT_EQ(Light({0, 0, 0}, 3), 2.0f);  // luster 3 acts as 2
  EXPECT_EQ(Light({0, 0, 0}, 1, 10.0f), 0.25f);  // RADIAL 10 at distance 20
  EXPECT_EQ(Light({0, 0, 0}, 2, 10.0f), 0.5f);
  EXPECT_EQ(Light({0, 0, -20}, 1, 10.0f), 1.0f / 16.0f);  // twice as far: a quarter of that
}

TEST_F(LightFormulasTest, LightBehindOrInThePlaneGivesNothing) {
  Plane(20.0f, 0.0f, 0x25);
  EXPECT_EQ(Light({0, 0, 40}, 1), 0.0f);
  EXPECT_EQ(Light({5, -3, 21}, 1), 0.0f);
  EXPECT_EQ(Light({100, 0, 20}, 1), 0.0f);  // incidence of exactly a quarter turn
  EXPECT_GT(Light({100, 0, 19.9f}, 1), 0.0f);
}

TEST_F(LightFormulasTest, TiltedPlaneFacesItsNormal) {
  // z = 20 + x turns its front towards (1, 0, -1): a light far along that normal falls square
  // on it, the eye's light at 45 degrees.
  Plane(20.0f, 1.0f, 0x25);
  const float far = 1000.0f / std::sqrt(2.0f);
  EXPECT_NEAR(Light({far, 0, 20 - far}, 1), 1.0f, 1e-3f);
  EXPECT_NEAR(Light({0, 0, 0}, 1), std::cos(0.25 * M_PI), 1e-3f);
  EXPECT_EQ(Light({-far, 0, 20 + far}, 1), 0.0f);  // from behind
  // Off the centre the same plane faces the same way.
  const int pixel = 60 * 320 + 250;
  const float ray = static_cast<float>(250 - 160) / hs;
  const float z = buffers->depth[pixel];
  const Point3 point{z * ray, z * static_cast<float>(100 - 60) / vs, z};
  EXPECT_NEAR(Light({point.x + far, point.y, point.z - far}, 1, 0.0f, pixel), 1.0f, 1e-3f);
}

TEST_F(LightFormulasTest, NeighboursOfAnotherObjectAreLeftOut) {
  Plane(20.0f, 1.0f, 0x25);
  const SurfaceSlope plane = SurfaceSlopes(*buffers, hs, vs, kCentre);
  // A nearer pixel of another group on the left, with the pixel's own group on the right: the
  // slope comes from the right side alone and still fits the plane.
  buffers->depth[kCentre - 1] = 5.0f;
  picture[kCentre - 1] = 0x35;
  const SurfaceSlope oneSided = SurfaceSlopes(*buffers, hs, vs, kCentre);
  EXPECT_NEAR(oneSided.mx, plane.mx, 1e-3f);
  EXPECT_NEAR(oneSided.my, plane.my, 1e-3f);
  // The background is used even where nothing was drawn.
  picture[kCentre - 1] = 0x00;
  buffers->depth[kCentre - 1] = kFarDepth;
  EXPECT_GT(std::fabs(SurfaceSlopes(*buffers, hs, vs, kCentre).mx - plane.mx), 1.0f);
}

TEST_F(LightFormulasTest, IsolatedPixelIsLitAsSquareToItsRay) {
  picture[kCentre] = 0x25;
  buffers->depth[kCentre] = 20.0f;
  const SurfaceSlope slope = SurfaceSlopes(*buffers, hs, vs, kCentre);
  EXPECT_EQ(slope.mx, 0.0f);
  EXPECT_EQ(slope.my, 0.0f);
  EXPECT_EQ(Light({0, 0, 0}, 1), 1.0f);
  // The pixels at the screen's corners have neighbours on two sides only.
  for (int corner : {0, 319, 199 * 320, kRenderPixels - 1}) {
    picture[corner] = 0x25;
    buffers->depth[corner] = 20.0f;
    const float w = Light({0, 0, 0}, 1, 0.0f, corner);
    EXPECT_TRUE(w >= 0.0f && w <= 1.0f) << corner;
  }
}

TEST(ShadeColourTest, SumMovesTheShadeWithinItsGroup) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    int colour;
    float sum;
    int shaded;
  };
  const Case cases[] = {
      {0x25, 1.0f, 0x25}, {0x25, 0.5f, 0x23},  // 2.5 rounds up
      {0x25, 2.0f, 0x2F}, {0x25, 7.0f, 0x2F}, {0x25, 0.0f, 0x20}, {0x25, 1.5f, 0x2A},
      {0x20, 0.99f, 0x20}, {0x20, 1.0f, 0x20}, {0x20, 1.5f, 0x28},  // shade 0 rises only above 1
      {0xFF, 0.5f, 0xF8}, {0x0F, 1.0f, 0x0F}, {0x25, inf, 0x2F}, {0x2F, inf, 0x2F}, {0x25, nan, 0x2F},
  };
  for (const Case& c : cases) EXPECT_EQ(ShadeColour(c.colour, c.sum), c.shaded) << c.colour << " " << c.sum;
}

}  // namespace
}  // namespace quendix
