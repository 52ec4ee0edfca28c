#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace lancers::test {
namespace {

std::string SoundFile(const std::string& name) {
  return std::string(LANCERS_ASSET_DIR) + "/sounds/" + name + ".wav";
}

// The shipped sounds as the analysis of gen_sounds hears them: mono 22050 Hz, never clipping,
// effects that start and end at rest, and music long enough not to tire that loops without a
// click.
TEST(SoundAssets, ShippedSoundsAreCleanAndTheMusicLoopsSeamlessly) {
  struct Case {
    const char* name;
    double minSeconds, maxSeconds;
    bool loops;
  } cases[] = {
      {"click", 0.01, 0.2, false},  {"ink", 0.1, 0.5, false},   {"hit_light", 0.05, 0.5, false},
      {"hit_heavy", 0.1, 1, false}, {"spear", 0.1, 1.5, false}, {"coin", 0.1, 1, false},
      {"win", 0.5, 3, false},       {"lose", 0.5, 3, false},    {"cannon", 0.2, 1.5, false},
      {"upgrade", 0.2, 1.5, false}, {"bgm", 30, 60, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto loaded = AudioClip::Load(SoundFile(c.name));
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    const AudioClip& clip = *loaded.clip;
    EXPECT_EQ(clip.channels(), 1);
    EXPECT_EQ(clip.sampleRate(), 22050);
    EXPECT_GE(clip.length(), c.minSeconds);
    EXPECT_LE(clip.length(), c.maxSeconds);
    const std::vector<int16_t>& s = clip.samples();
    int peak = 0;
    std::vector<int> steps;
    for (size_t i = 0; i < s.size(); ++i) {
      peak = std::max(peak, std::abs(int{s[i]}));
      if (i > 0) steps.push_back(std::abs(s[i] - s[i - 1]));
    }
    EXPECT_LT(peak, 32440) << "clips";  // 99 % of full scale
    EXPECT_GT(peak, 3000) << "too quiet to hear";
    if (c.loops) {
      // The step from the last sample round to the first is one of the ordinary ones.
      std::nth_element(steps.begin(), steps.begin() + steps.size() * 9 / 10, steps.end());
      EXPECT_LE(std::abs(s.back() - s.front()), steps[steps.size() * 9 / 10]);
    } else {
      EXPECT_LT(std::abs(int{s.front()}), 200);
      EXPECT_LT(std::abs(int{s.back()}), 200);
    }
  }
}

TEST(SoundAssets, AllSoundsTogetherStaySmall) {
  uintmax_t total = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(LANCERS_ASSET_DIR) + "/sounds"))
    total += entry.file_size();
  EXPECT_LT(total, 3u * 1024 * 1024);
}

}  // namespace
}  // namespace lancers::test
