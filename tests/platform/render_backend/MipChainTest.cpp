/*
 * Checks the sizes and the averaging of the reduced images that MipChain builds from a base image.
 * The result starts at the first reduced level, so a 1x1 or an empty image yields an empty list.
 */
#include "platform/render_backend/MipChain.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace lancers::render_backend {
namespace {

// Sides are halved rounding down and held at 1 until both reach it: 235 goes 117, 58, 29, 14, 7,
// 3, 1 and then waits for the width.
TEST(MipChain, LevelsHalveEachSideDownToOneTexel) {
  struct Case {
    int width, height;
    std::vector<std::pair<int, int>> sizes;
  };
  const Case cases[] = {
      {4, 4, {{2, 2}, {1, 1}}},
      {5, 3, {{2, 1}, {1, 1}}},
      {1, 4, {{1, 2}, {1, 1}}},
      {769,
       235,
       {{384, 117}, {192, 58}, {96, 29}, {48, 14}, {24, 7}, {12, 3}, {6, 1}, {3, 1}, {1, 1}}},
      {1, 1, {}},
      {0, 7, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<int, int>> sizes;
    for (const ImageData& level : MipChain(ImageData(c.width, c.height, 9, 9, 9, 9))) {
      EXPECT_TRUE(level.IsValid());
      sizes.push_back({level.width, level.height});
    }
    EXPECT_EQ(sizes, c.sizes) << c.width << "x" << c.height;
  }
}

// Rounding is to nearest: 765 / 4 = 191.25 gives 191, and 7 / 4 = 1.75 gives 2. In the 3x3 case
// the top-left block gives (4 + 8 + 12 + 16) / 4 = 10.
TEST(MipChain, ATexelIsTheRoundedMeanOfTheTexelsUnderIt) {
  struct Case {
    int width, height;
    std::vector<uint8_t> values;  // one channel value per texel, rows top-down
    uint8_t expected;             // the texel of level 1 at (0, 0)
  };
  const Case cases[] = {
      {2, 2, {0, 255, 255, 255}, 191},
      {2, 2, {1, 2, 2, 2}, 2},
      {1, 2, {10, 20}, 15},  // a 1-wide level counts its one column twice
      {3, 3, {4, 8, 200, 12, 16, 200, 200, 200, 200}, 10},  // the odd edge is left out
  };
  for (const Case& c : cases) {
    ImageData image(c.width, c.height);
    for (size_t i = 0; i < c.values.size(); ++i)
      for (int channel = 0; channel < 4; ++channel) image.pixels[i * 4 + channel] = c.values[i];
    const std::vector<ImageData> levels = MipChain(image);
    ASSERT_FALSE(levels.empty());
    for (int channel = 0; channel < 4; ++channel)
      EXPECT_EQ(levels[0].At(0, 0)[channel], c.expected) << c.width << "x" << c.height;
  }
}

}  // namespace
}  // namespace lancers::render_backend
