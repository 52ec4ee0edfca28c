/*
 * Checks the conversion between RGB and HSV, with hue, saturation and value as floats and hue
 * measured as a fraction of a full turn. Known colours pin down the formula in both directions,
 * random ones check that the two functions undo each other, and the remaining tests cover values
 * above one and hues outside a single turn.
 */
#include <gtest/gtest.h>

#include <random>

#include "platform/render_backend/ColorHsv.h"

namespace lancers {
namespace {

struct HsvCase {
  glm::vec4 rgb;
  float h, s, v;
};

TEST(GfxColorHsv, KnownColoursConvertBothWays) {
  // The last row shows the hue wrapping: the largest channel is 0.6 and the spread 0.3, so
  // saturation is 0.5. Hue is (0.3 - 0.45) / 0.3 / 6 = -1/12, which becomes 11/12 after adding a
  // turn.
  const HsvCase cases[] = {
      {{1, 0, 0, 1}, 0.0f, 1.0f, 1.0f},
      {{0, 1, 0, 1}, 1.0f / 3.0f, 1.0f, 1.0f},
      {{0, 0, 1, 1}, 2.0f / 3.0f, 1.0f, 1.0f},
      {{1, 1, 0, 1}, 1.0f / 6.0f, 1.0f, 1.0f},
      {{1, 0, 1, 1}, 5.0f / 6.0f, 1.0f, 1.0f},
      {{0.5f, 0.5f, 0.5f, 1}, 0.0f, 0.0f, 0.5f},
      {{0, 0, 0, 1}, 0.0f, 0.0f, 0.0f},
      {{0.2f, 0.4f, 0.4f, 1}, 0.5f, 0.5f, 0.4f},
      {{0.6f, 0.3f, 0.45f, 1}, 11.0f / 12.0f, 0.5f, 0.6f},
  };
  for (const HsvCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rgb.x << "," << c.rgb.y << "," << c.rgb.z);
    // No expected result is negative, so an output left unwritten fails the comparison.
    float h = -1, s = -1, v = -1;
    RGBToHSV(c.rgb, h, s, v);
    EXPECT_NEAR(h, c.h, 1e-5f);
    EXPECT_NEAR(s, c.s, 1e-5f);
    EXPECT_NEAR(v, c.v, 1e-5f);
    const glm::vec4 back = HSVToRGB(c.h, c.s, c.v);
    EXPECT_NEAR(back.x, c.rgb.x, 1e-5f);
    EXPECT_NEAR(back.y, c.rgb.y, 1e-5f);
    EXPECT_NEAR(back.z, c.rgb.z, 1e-5f);
    EXPECT_EQ(back.w, 1.0f);
  }
}

TEST(GfxColorHsv, RandomColoursRoundTrip) {
  // A fixed seed repeats the same colours on each run, so a failing index can be reproduced.
  std::mt19937 rng(1234);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  for (int i = 0; i < 2000; ++i) {
    const float r = unit(rng), g = unit(rng), b = unit(rng);
    float h, s, v;
    RGBToHSV(r, g, b, h, s, v);
    ASSERT_GE(h, 0.0f);
    // The range excludes 1 because a full turn is the same red as 0.
    ASSERT_LT(h, 1.0f);
    ASSERT_GE(s, 0.0f);
    ASSERT_LE(s, 1.0f);
    const glm::vec4 back = HSVToRGB(h, s, v);
    ASSERT_NEAR(back.x, r, 1e-4f) << i;
    ASSERT_NEAR(back.y, g, 1e-4f) << i;
    ASSERT_NEAR(back.z, b, 1e-4f) << i;
  }
}

TEST(GfxColorHsv, ValueAboveOneStaysUnclampedUnlessAsked) {
  // The largest channel equals the value, 2, and the others are 2 * (1 - 0.5) = 1.
  const glm::vec4 hdr = HSVToRGB(0.0f, 0.5f, 2.0f);
  EXPECT_FLOAT_EQ(hdr.x, 2.0f);
  EXPECT_FLOAT_EQ(hdr.y, 1.0f);
  EXPECT_FLOAT_EQ(hdr.z, 1.0f);
  const glm::vec4 ldr = HSVToRGB(0.0f, 0.5f, 2.0f, false);
  EXPECT_FLOAT_EQ(ldr.x, 1.0f);
  EXPECT_FLOAT_EQ(ldr.y, 1.0f);
  EXPECT_FLOAT_EQ(ldr.z, 1.0f);

  // An HDR colour keeps its brightness through the round trip.
  float h, s, v;
  RGBToHSV(glm::vec4(3.0f, 1.5f, 0.0f, 1.0f), h, s, v);
  EXPECT_FLOAT_EQ(v, 3.0f);
  const glm::vec4 back = HSVToRGB(h, s, v);
  EXPECT_NEAR(back.x, 3.0f, 1e-5f);
  EXPECT_NEAR(back.y, 1.5f, 1e-5f);
  EXPECT_NEAR(back.z, 0.0f, 1e-5f);
}

TEST(GfxColorHsv, HueWrapsAround) {
  for (float h : {1.0f, -1.0f, 2.0f}) {
    const glm::vec4 red = HSVToRGB(h, 1.0f, 1.0f);
    EXPECT_NEAR(red.x, 1.0f, 1e-5f) << h;
    EXPECT_NEAR(red.y, 0.0f, 1e-5f) << h;
    EXPECT_NEAR(red.z, 0.0f, 1e-5f) << h;
  }
  const glm::vec4 green = HSVToRGB(1.0f / 3.0f + 1.0f, 1.0f, 1.0f);
  EXPECT_NEAR(green.y, 1.0f, 1e-5f);
  EXPECT_NEAR(green.x, 0.0f, 1e-5f);
}

}  // namespace
}  // namespace lancers
