/*
 * Checks that a sound cue is passed at once to current subscribers and is not kept for later ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/audio/SoundCue.h"

namespace lancers {
namespace {

TEST(AudioSoundCue, ACueReachesTheListenersOfTheMomentAndIsDroppedWithNone) {
  SoundCue::Play("nobody listens");  // nothing to reach, nothing to fail

  std::vector<std::pair<std::string, float>> heard;
  const auto token = SoundCue::onCue.Subscribe(
      [&heard](const std::string& sound, float pitch) { heard.emplace_back(sound, pitch); });
  SoundCue::Play("spear");
  SoundCue::Play("coin", 1.5f);
  SoundCue::onCue.Unsubscribe(token);
  SoundCue::Play("ink");

  // A cue played without a pitch arrives with 0, and "ink" is missing because it came after
  // Unsubscribe.
  const std::vector<std::pair<std::string, float>> expected = {{"spear", 0.0f}, {"coin", 1.5f}};
  EXPECT_EQ(heard, expected);
}

}  // namespace
}  // namespace lancers
