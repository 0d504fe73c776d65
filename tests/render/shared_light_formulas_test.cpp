// The light formulas in their shared parts (viewing rays and their turns, a pixel's surface)
// against LightContribution whole: the same bits for every pixel, light and luster.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "render/light_formulas.h"
#include "platform/machine.h"

namespace quendix {
namespace {

constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// A small deterministic generator, so that a failure names a case that can be run again.
struct Noise {
  std::uint32_t state;
  std::uint32_t Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  }
  float Between(float low, float high) { return low + (high - low) * static_cast<float>(Next() % 100000) / 100000.0f; }
};

enum class Field { kSphere, kNoise, kOddDepths };

struct SharedCase {
  const char* name;
  Field field;
  float hs;
  float vs;
};

class SharedLightFormulasTest : public ::testing::TestWithParam<SharedCase> {
 protected:
  void SetUp() override {
    buffers = AllocateRenderBuffers(TheDisplay().graphics.data());
    ClearRenderBuffers(*buffers);
    picture.fill(0);
    buffers->picture = picture.data();
    Paint(GetParam().field);
  }

  // A sphere on the background; or noise of depths and groups over the whole screen; or noise
  // with depths that no drawing leaves (0, subnormal, huge, infinite, NaN) among ordinary ones.
  void Paint(Field field) {
    Noise noise{12345u};
    for (int p = 0; p < kRenderPixels; ++p) {
      const float u = static_cast<float>(p % 320 - 160), v = static_cast<float>(p / 320 - 100);
      float depth = 0.0f;
      int colour = 0;
      if (field == Field::kSphere) {
        const float r2 = 60.0f * 60.0f - u * u - v * v;
        if (r2 <= 0.0f) continue;
        depth = 30.0f - std::sqrt(r2) / 10.0f;
        colour = 0x25 + 0x10 * (u > 20.0f);  // two groups meet down the right
      } else {
        depth = noise.Between(5.0f, 40.0f);
        colour = static_cast<int>(noise.Next() % 4) * 0x10 + 5;  // background among three groups
        if (field == Field::kOddDepths && noise.Next() % 5 == 0) {
          const float odd[] = {0.0f, 1e-40f, 3e38f, kInf, -kInf, kNan, -0.0f, 1e-7f};
          depth = odd[noise.Next() % 8];
        }
      }
      buffers->depth[p] = depth;
      picture[p] = static_cast<std::uint8_t>(colour);
    }
  }

  std::unique_ptr<RenderBuffers> buffers;
  std::array<std::uint8_t, kRenderPixels> picture{};
};

// Light positions in camera space: at the eye, on the axes (pairs of zeros the turns leave out),
// ordinary, far, and not finite, some of them coming back.
std::vector<Point3> LightPositions() {
  return {{0, 0, 0},           {0, 0, -50},     {0, 7, 0},       {100, 100, -100}, {-60, 40, -80},
          {3e30f, -2e30f, 1}, {-0.0f, 0, -0.0f}, {kNan, 1, 2},   {0, kInf, -5},   {100, 100, -100},
          {1e-40f, 0, -1e-40f}, {0, 0, -50},    {5, -3, 21},     {-60, 40, -80}};
}

std::string CaseName(const ::testing::TestParamInfo<SharedCase>& info) { return info.param.name; }

TEST_P(SharedLightFormulasTest, GiveTheBitsOfTheWholeFormulas) {
  const SharedCase& c = GetParam();
  const ViewingRays rays = MakeViewingRays(c.hs, c.vs);
  const std::vector<Point3> positions = LightPositions();
  const float exponents[] = {4.0f, 0.5f, 37.0f};
  const float radials[] = {0.0f, 7.5f};
  int compared = 0;
  for (int p = 0; p < kRenderPixels; p += (p / 320 == 0 || p / 320 == 199 || p % 320 >= 318) ? 1 : 5) {
    if (c.field == Field::kSphere && picture[p] == 0) continue;
    const SurfaceSlope slope = SurfaceSlopes(*buffers, c.hs, c.vs, p);
    const PixelSurface surface = SurfaceAt(*buffers, rays, p);
    ASSERT_EQ(std::bit_cast<std::uint32_t>(surface.slope.ax), std::bit_cast<std::uint32_t>(slope.ax)) << p;
    ASSERT_EQ(std::bit_cast<std::uint32_t>(surface.slope.ay), std::bit_cast<std::uint32_t>(slope.ay)) << p;
    ASSERT_EQ(std::bit_cast<std::uint32_t>(surface.slope.mx), std::bit_cast<std::uint32_t>(slope.mx)) << p;
    ASSERT_EQ(std::bit_cast<std::uint32_t>(surface.slope.my), std::bit_cast<std::uint32_t>(slope.my)) << p;
    // A few lights a pixel, in an order that moves through the list, as LIGHT lines would.
    for (int k = 0; k < 3; ++k) {
      const Point3 position = positions[static_cast<std::size_t>((p / 5 + 4 * k) % positions.size())];
      const int luster = 1 + (p + k) % 3;
      const float radial = radials[(p / 3 + k) % 2];
      LightVector whole{position, exponents[(p + k) % 3]};
      const LightVector shared = whole;
      const float expected = LightContribution(*buffers, c.hs, c.vs, whole, radial, p, luster);
      const float got = LightOnSurface(surface, rays, shared, radial, luster);
      ASSERT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(expected))
          << "pixel " << p << " light " << position.x << ", " << position.y << ", " << position.z << " luster "
          << luster << " radial " << radial << ": " << got << " against " << expected;
      ++compared;
    }
  }
  EXPECT_GT(compared, 3000);
}

INSTANTIATE_TEST_SUITE_P(Fields, SharedLightFormulasTest,
                         ::testing::Values(SharedCase{"Sphere", Field::kSphere, 413.79f, 413.79f},
                                           SharedCase{"Noise", Field::kNoise, 160.0f / 0.30933625f, 0.8f * 517.2f},
                                           SharedCase{"OddDepths", Field::kOddDepths, 2000.0f, 1.5f},
                                           SharedCase{"WideLens", Field::kSphere, 90.0f, 120.0f}),
                         CaseName);

}  // namespace
}  // namespace quendix
