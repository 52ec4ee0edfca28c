/*
 * Pins down the playback rules of NullAudioDevice, which plays nothing audible and moves only when
 * Advance is called. A test creates a voice, gives it a silent clip and settings, calls Play and
 * then advances time by hand, checking whether the voice plays, where it stands and how loud it
 * would be. Because no real clock is involved, the exact frame or position can be expected. The
 * last test checks that asking for a headless device yields this one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/system/LogCapture.h"

namespace lancers {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Rounds to the nearest sample, so a product that lands just under a whole number does not lose
// one.
std::shared_ptr<const AudioClip> SilentClip(double seconds, int sampleRate = 8000) {
  const auto frames = static_cast<size_t>(std::lround(seconds * sampleRate));
  return AudioClip::FromSamples("silence", 1, sampleRate, std::vector<int16_t>(frames, 0)).clip;
}

// Frames of 1/60 s advanced until the voice stops; -1 if it is still playing after `limit`.
int FramesUntilStopped(AudioDevice& device, VoiceId voice, int limit) {
  // Time advances before the check, so a voice that ends within the first step gives 1, not 0.
  for (int frame = 1; frame <= limit; ++frame) {
    device.Advance(kFrame);
    if (!device.IsPlaying(voice)) return frame;
  }
  return -1;
}

TEST(AudioNullDevice, NonLoopingVoiceStopsAfterLengthOverPitch) {
  struct Case {
    float pitch;
    int frames;
  };
  // 1 s clip: pitch 2 stops after 0.5 s (frame 30), pitch 0.5 after 2 s (frame 120).
  const Case cases[] = {{1.0f, 60}, {2.0f, 30}, {0.5f, 120}, {3.0f, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE("pitch " + std::to_string(c.pitch));
    // A new device for each case, so no pitch or position carries over.
    NullAudioDevice device;
    const VoiceId voice = device.CreateVoice();
    device.SetClip(voice, SilentClip(1.0));
    device.SetPitch(voice, c.pitch);
    device.Play(voice);
    EXPECT_TRUE(device.IsPlaying(voice));
    // At pitch 3 the 1 s clip lasts a third of a second, which is 20 frames.
    EXPECT_EQ(FramesUntilStopped(device, voice, 1000), c.frames);
    // Reaching the end rewinds the voice, just as Stop does.
    EXPECT_EQ(device.PlaybackPosition(voice), 0.0);
  }
}

TEST(AudioNullDevice, LoopingVoiceNeverStopsAndWraps) {
  NullAudioDevice device;
  const VoiceId voice = device.CreateVoice();
  device.SetClip(voice, SilentClip(0.25));
  device.SetLoop(voice, true);
  device.SetPitch(voice, 1.5f);
  device.Play(voice);
  // 2000 frames at pitch 1.5 play 50 s of sound, 200 passes of the clip, and -1 says it never
  // stopped.
  EXPECT_EQ(FramesUntilStopped(device, voice, 2000), -1);
  EXPECT_GE(device.PlaybackPosition(voice), 0.0);
  EXPECT_LT(device.PlaybackPosition(voice), 0.25);
  // One big step across many lengths wraps too.
  device.Advance(10.1);
  EXPECT_TRUE(device.IsPlaying(voice));
  EXPECT_LT(device.PlaybackPosition(voice), 0.25);

  // Turning the loop off lets it finish the current pass.
  device.SetLoop(voice, false);
  // A whole pass takes 10 frames at this pitch, so 60 is ample; a result above 0 rules out the -1
  // of a voice that never ends.
  EXPECT_GT(FramesUntilStopped(device, voice, 60), 0);
}

TEST(AudioNullDevice, PlayRestartsAndStopRewinds) {
  NullAudioDevice device;
  const VoiceId voice = device.CreateVoice();
  device.SetClip(voice, SilentClip(1.0));
  device.Play(voice);
  // Quarter seconds are exact in binary, so the position can be compared without a tolerance.
  device.Advance(0.25);
  device.Advance(0.25);
  EXPECT_DOUBLE_EQ(device.PlaybackPosition(voice), 0.5);

  device.Play(voice);  // while playing: from the beginning again
  EXPECT_TRUE(device.IsPlaying(voice));
  EXPECT_EQ(device.PlaybackPosition(voice), 0.0);
  // The full 60 frames show that Play went back to the start; going on from 0.5 s would have taken
  // 30.
  EXPECT_EQ(FramesUntilStopped(device, voice, 1000), 60);

  device.Play(voice);  // after the end: plays again
  device.Advance(0.5);
  device.Stop(voice);
  EXPECT_FALSE(device.IsPlaying(voice));
  EXPECT_EQ(device.PlaybackPosition(voice), 0.0);
  // Time passing must not revive a stopped voice.
  device.Advance(5.0);
  EXPECT_FALSE(device.IsPlaying(voice));

  device.Play(voice);
  EXPECT_EQ(FramesUntilStopped(device, voice, 1000), 60);
}

TEST(AudioNullDevice, NothingToPlayStaysStopped) {
  NullAudioDevice device;
  const VoiceId voice = device.CreateVoice();
  // Play is accepted without an error but leaves the voice stopped, both with no clip and with one
  // of zero length.
  device.Play(voice);  // no clip
  EXPECT_FALSE(device.IsPlaying(voice));
  device.SetClip(voice, SilentClip(0.0));
  device.Play(voice);  // empty clip
  EXPECT_FALSE(device.IsPlaying(voice));

  device.SetClip(voice, SilentClip(1.0));
  device.Play(voice);
  device.Advance(0.5);
  device.SetClip(voice, SilentClip(2.0));  // a new clip stops the old one
  EXPECT_FALSE(device.IsPlaying(voice));
  EXPECT_EQ(device.PlaybackPosition(voice), 0.0);
}

TEST(AudioNullDevice, GroupVolumeMultipliesVoiceVolume) {
  NullAudioDevice device;
  const VoiceId music = device.CreateVoice();
  const VoiceId sfx = device.CreateVoice();
  const VoiceId plain = device.CreateVoice();
  device.SetVoiceGroup(music, "music");
  device.SetVoiceGroup(sfx, "sfx");
  device.SetVolume(music, 0.5f);
  device.SetVolume(sfx, 0.8f);
  device.SetVolume(plain, 0.6f);
  EXPECT_FLOAT_EQ(device.EffectiveVolume(music), 0.5f);

  device.SetGroupVolume("music", 0.4f);
  device.SetGroupVolume("", 0.5f);
  // 0.5 * 0.4 = 0.2. The sfx group was not given a volume and counts as 1, so that voice keeps its
  // 0.8.
  EXPECT_FLOAT_EQ(device.EffectiveVolume(music), 0.2f);
  EXPECT_FLOAT_EQ(device.EffectiveVolume(sfx), 0.8f);
  EXPECT_FLOAT_EQ(device.EffectiveVolume(plain), 0.3f);  // the default group is ""
  EXPECT_FLOAT_EQ(device.GroupVolume("sfx"), 1.0f);

  device.SetVoiceGroup(music, "sfx");  // moving groups takes the new group's volume
  // The voice's own 0.5 has survived both changes; only the group factor was replaced.
  EXPECT_FLOAT_EQ(device.EffectiveVolume(music), 0.5f);
}

TEST(AudioNullDevice, VolumeAndPitchAreClamped) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float value;
    float volume;
  };
  // Volumes are held between 0 and 1. NaN has to become 0, although it compares false with both
  // limits.
  const Case volumes[] = {{2.0f, 1.0f}, {-1.0f, 0.0f}, {nan, 0.0f}, {0.25f, 0.25f}};
  NullAudioDevice device;
  const VoiceId voice = device.CreateVoice();
  for (const Case& c : volumes) {
    device.SetVolume(voice, c.value);
    EXPECT_FLOAT_EQ(device.EffectiveVolume(voice), c.volume) << "volume " << c.value;
    // Put back to 1 so that one round's value does not carry into the next check.
    device.SetVolume(voice, 1.0f);
    device.SetGroupVolume("", c.value);
    EXPECT_FLOAT_EQ(device.GroupVolume(""), c.volume) << "group volume " << c.value;
    device.SetGroupVolume("", 1.0f);
  }

  // A zero, negative or NaN pitch still lets a clip end, at the slowest pitch allowed.
  for (float pitch : {0.0f, -2.0f, nan}) {
    // Playing time is length divided by pitch. This clip lasts 1/64 s and is expected to end at 1
    // s, which puts the slowest pitch at 1/64. Setting the clip again also starts each round from
    // a stopped voice.
    device.SetClip(voice, SilentClip(1.0 / 64.0));
    device.SetPitch(voice, pitch);
    device.Play(voice);
    // Just short of one second the voice must still play; the remaining 0.001 s ends it.
    device.Advance(0.999);
    EXPECT_TRUE(device.IsPlaying(voice)) << "pitch " << pitch;
    device.Advance(0.001);
    EXPECT_FALSE(device.IsPlaying(voice)) << "pitch " << pitch;
  }
}

TEST(AudioNullDevice, GlobalPauseHoldsPositionAndKeepsPlaying) {
  NullAudioDevice device;
  const VoiceId music = device.CreateVoice();
  const VoiceId jingle = device.CreateVoice();
  device.SetClip(music, SilentClip(1.0));
  device.SetClip(jingle, SilentClip(1.0));
  device.Play(music);
  device.Advance(0.5);

  device.SetPaused(true);
  EXPECT_TRUE(device.IsPaused());
  device.Play(jingle);  // played during the pause: waits at its beginning
  // A paused device lets time pass without moving any voice, yet both still count as playing.
  device.Advance(10.0);
  EXPECT_TRUE(device.IsPlaying(music));
  EXPECT_DOUBLE_EQ(device.PlaybackPosition(music), 0.5);
  EXPECT_TRUE(device.IsPlaying(jingle));
  EXPECT_EQ(device.PlaybackPosition(jingle), 0.0);

  device.SetPaused(false);
  device.Advance(0.25);
  EXPECT_DOUBLE_EQ(device.PlaybackPosition(music), 0.75);
  // The music reaches 0.5 + 0.25 + 0.25 = 1 s and ends; the jingle, held at 0 during the pause, is
  // only at 0.5 s.
  device.Advance(0.25);
  EXPECT_FALSE(device.IsPlaying(music));
  EXPECT_TRUE(device.IsPlaying(jingle));
}

TEST(AudioNullDevice, DestroyedAndUnknownVoicesAreIgnored) {
  NullAudioDevice device;
  const VoiceId first = device.CreateVoice();
  device.SetClip(first, SilentClip(1.0));
  device.Play(first);
  device.DestroyVoice(first);
  const VoiceId second = device.CreateVoice();
  EXPECT_NE(first, second);  // handles are not reused

  // Three kinds of handle without a voice: one destroyed, one default and one never given out.
  // Setters must ignore them and getters must return false or 0.
  for (VoiceId stale : {first, VoiceId{}, VoiceId{12345}}) {
    EXPECT_FALSE(device.VoiceExists(stale));
    device.SetClip(stale, SilentClip(1.0));
    device.SetVolume(stale, 0.5f);
    device.SetVoiceGroup(stale, "music");
    device.Play(stale);
    EXPECT_FALSE(device.IsPlaying(stale));
    EXPECT_EQ(device.EffectiveVolume(stale), 0.0f);
    EXPECT_EQ(device.PlaybackPosition(stale), 0.0);
    // Destroying a voice a second time is harmless too.
    device.DestroyVoice(stale);
  }
  // The calls with stale handles must not have touched the live voice.
  EXPECT_TRUE(device.VoiceExists(second));
  EXPECT_FALSE(device.IsPlaying(second));
}

TEST(AudioNullDevice, HeadlessOpensTheNullDeviceWithoutLogging) {
  // The capture has to exist before the device is opened, or a line logged during opening would be
  // missed.
  LogCapture capture;
  const auto device = OpenAudioDevice(true);
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(device->name(), "null");
  EXPECT_TRUE(capture.lines().empty());
}

}  // namespace
}  // namespace lancers
