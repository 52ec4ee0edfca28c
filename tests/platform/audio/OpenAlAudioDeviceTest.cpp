#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/OpenAlAudioDevice.h"
#include "platform/system/LogCapture.h"

namespace lancers {
namespace {

// OpenAL Soft's null driver is a real, silent output that needs no sound card. It reads the
// variable when the library first initialises, so it is set before any OpenAL call.
void UseSilentOpenAlDriver() {
  setenv("ALSOFT_DRIVERS", "null", 1);
}

// Long enough that it cannot play out (the null driver mixes on the wall clock) during a test.
std::shared_ptr<const AudioClip> LongClip(int channels = 1) {
  const size_t samples = static_cast<size_t>(8000 * 30 * channels);
  return AudioClip::FromSamples("long", channels, 8000, std::vector<int16_t>(samples, 100)).clip;
}

class AudioOpenAl : public ::testing::Test {
 protected:
  void SetUp() override {
    UseSilentOpenAlDriver();
    std::string error;
    device_ = OpenAlAudioDevice::Open("", error);
    if (!device_) GTEST_SKIP() << "no OpenAL output could be opened: " << error;
  }

  std::unique_ptr<OpenAlAudioDevice> device_;
};

TEST_F(AudioOpenAl, PlayStopAndRestart) {
  AudioDevice& device = *device_;
  EXPECT_NE(device.name(), "null");
  const VoiceId voice = device.CreateVoice();
  ASSERT_TRUE(device.VoiceExists(voice));
  device.Play(voice);  // no clip yet
  EXPECT_FALSE(device.IsPlaying(voice));

  for (int channels : {1, 2}) {
    device.SetClip(voice, LongClip(channels));
    EXPECT_FALSE(device.IsPlaying(voice));
    device.Play(voice);
    EXPECT_TRUE(device.IsPlaying(voice));
    device.Play(voice);  // restart while playing
    EXPECT_TRUE(device.IsPlaying(voice));
    EXPECT_LT(device.PlaybackPosition(voice), 5.0);
    device.Stop(voice);
    EXPECT_FALSE(device.IsPlaying(voice));
    EXPECT_EQ(device.PlaybackPosition(voice), 0.0);
  }

  device.SetLoop(voice, true);
  device.SetPitch(voice, 0.0f);  // clamped, not refused by OpenAL
  device.Play(voice);
  EXPECT_TRUE(device.IsPlaying(voice));
  device.SetClip(voice, nullptr);
  EXPECT_FALSE(device.IsPlaying(voice));
  device.DestroyVoice(voice);
  EXPECT_FALSE(device.VoiceExists(voice));
  EXPECT_FALSE(device.IsPlaying(voice));
}

TEST_F(AudioOpenAl, GainFollowsVoiceAndGroupVolume) {
  AudioDevice& device = *device_;
  const VoiceId music = device.CreateVoice();
  const VoiceId sfx = device.CreateVoice();
  device.SetVoiceGroup(music, "music");
  device.SetVolume(music, 0.5f);
  device.SetVolume(sfx, 0.8f);
  device.SetGroupVolume("music", 0.4f);
  // Read back from the OpenAL source, so this checks what the mixer was given.
  EXPECT_FLOAT_EQ(device.EffectiveVolume(music), 0.2f);
  EXPECT_FLOAT_EQ(device.EffectiveVolume(sfx), 0.8f);
  device.SetGroupVolume("music", 1.0f);
  EXPECT_FLOAT_EQ(device.EffectiveVolume(music), 0.5f);
  device.SetVolume(sfx, 7.0f);
  EXPECT_FLOAT_EQ(device.EffectiveVolume(sfx), 1.0f);
}

TEST_F(AudioOpenAl, GlobalPauseKeepsVoicesPlaying) {
  AudioDevice& device = *device_;
  const VoiceId voice = device.CreateVoice();
  device.SetClip(voice, LongClip());
  device.Play(voice);
  device.SetPaused(true);
  EXPECT_TRUE(device.IsPaused());
  EXPECT_TRUE(device.IsPlaying(voice));
  const VoiceId late = device.CreateVoice();
  device.SetClip(late, LongClip());
  device.Play(late);
  EXPECT_TRUE(device.IsPlaying(late));
  device.SetPaused(false);
  EXPECT_FALSE(device.IsPaused());
  EXPECT_TRUE(device.IsPlaying(voice));
  EXPECT_TRUE(device.IsPlaying(late));
}

TEST_F(AudioOpenAl, ClipBuffersAreSharedAndFreedWithTheClip) {
  AudioDevice& device = *device_;
  auto clip = LongClip();
  const VoiceId a = device.CreateVoice();
  const VoiceId b = device.CreateVoice();
  device.SetClip(a, clip);
  device.SetClip(b, clip);
  EXPECT_EQ(device_->CachedClipCount(), 1u);

  device.SetClip(b, LongClip(2));
  EXPECT_EQ(device_->CachedClipCount(), 2u);

  // Still held by the test, so the buffer stays even with no voice on it.
  device.SetClip(a, nullptr);
  device.Advance(1.0 / 60.0);
  EXPECT_EQ(device_->CachedClipCount(), 2u);
  clip.reset();
  device.Advance(1.0 / 60.0);
  EXPECT_EQ(device_->CachedClipCount(), 1u);
  device.DestroyVoice(b);
  device.Advance(1.0 / 60.0);
  EXPECT_EQ(device_->CachedClipCount(), 0u);
}

TEST_F(AudioOpenAl, OnlyOneOutputAtATime) {
  std::string error;
  EXPECT_EQ(OpenAlAudioDevice::Open("", error), nullptr);
  EXPECT_NE(error.find("already open"), std::string::npos) << error;
}

TEST(AudioOpenAlFallback, UnopenableOutputLogsOneWarningAndRunsSilent) {
  UseSilentOpenAlDriver();
  LogCapture capture;
  const auto device = OpenAudioDevice(false, "no-such-output");
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(device->name(), "null");
  const auto lines = capture.lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, LogLevel::Warn);
  EXPECT_NE(lines[0].text.find("[engine] no audio device could be opened; running silent"),
            std::string::npos)
      << lines[0].text;
  EXPECT_NE(lines[0].text.find("no-such-output"), std::string::npos) << lines[0].text;

  // The fallback is a working device.
  const VoiceId voice = device->CreateVoice();
  device->SetClip(voice, LongClip());
  device->Play(voice);
  EXPECT_TRUE(device->IsPlaying(voice));
}

}  // namespace
}  // namespace lancers
