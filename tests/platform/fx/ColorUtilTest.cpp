/*
 * Converts colours to hue, saturation and value and back, checking known triples, results outside
 * 0 to 1 and the optional clamp.
 */
#include <gtest/gtest.h>

#include "platform/render/ColorUtil.h"

namespace lancers {
namespace {

TEST(FxColorUtil, HsvRoundTrip) {
  // Hue is a fraction of a full turn. For (0.2, 0.4, 0.8) the spread is 0.6, so saturation is 0.6
  // / 0.8 = 0.75 and hue is (4 - 0.2 / 0.6) / 6, about 0.611. Grey and black have no hue and give
  // 0.
  struct Case {
    Color rgb;
    float h, s, v;
  } cases[] = {
      {{1, 0, 0, 1}, 0, 1, 1},
      {{0, 1, 0, 1}, 1.0f / 3, 1, 1},
      {{0, 0, 1, 1}, 2.0f / 3, 1, 1},
      {{1, 1, 0, 1}, 1.0f / 6, 1, 1},
      {{0.5f, 0.5f, 0.5f, 1}, 0, 0, 0.5f},
      {{0.2f, 0.4f, 0.8f, 1}, 0.6111111f, 0.75f, 0.8f},
      {{0, 0, 0, 1}, 0, 0, 0},
  };
  for (const auto& c : cases) {
    float h, s, v;
    ColorUtil::RGBToHSV(c.rgb, h, s, v);
    EXPECT_NEAR(h, c.h, 1e-5);
    EXPECT_NEAR(s, c.s, 1e-5);
    EXPECT_NEAR(v, c.v, 1e-5);
    Color back = ColorUtil::HSVToRGB(h, s, v);
    EXPECT_NEAR(back.r, c.rgb.r, 1e-5);
    EXPECT_NEAR(back.g, c.rgb.g, 1e-5);
    EXPECT_NEAR(back.b, c.rgb.b, 1e-5);
    EXPECT_EQ(back.a, 1);
  }
}

TEST(FxColorUtil, BackConversionIsUnclampedUnlessAsked) {
  Color bright = ColorUtil::HSVToRGB(0, 0.5f, 2);
  // The largest channel equals the value, 2, and the smallest is 2 * (1 - 0.5) = 1.
  EXPECT_FLOAT_EQ(bright.r, 2);
  EXPECT_FLOAT_EQ(bright.g, 1);
  Color negative = ColorUtil::HSVToRGB(0.5f, 0, -0.25f);
  // With saturation 0 each channel equals the value whatever the hue, even below zero.
  EXPECT_FLOAT_EQ(negative.b, -0.25f);
  Color clamped = ColorUtil::HSVToRGB(0, 0.5f, 2, false);
  // Passing false turns the clamp on: red drops from 2 to 1, and green was already 1.
  EXPECT_FLOAT_EQ(clamped.r, 1);
  EXPECT_FLOAT_EQ(clamped.g, 1);

  float h, s, v;  // a bright colour keeps its brightness through a round trip
  ColorUtil::RGBToHSV({3, 1.5f, 0, 1}, h, s, v);
  EXPECT_FLOAT_EQ(v, 3);
  Color back = ColorUtil::HSVToRGB(h, s, v);
  EXPECT_FLOAT_EQ(back.r, 3);
  EXPECT_FLOAT_EQ(back.g, 1.5f);
}

}  // namespace
}  // namespace lancers
