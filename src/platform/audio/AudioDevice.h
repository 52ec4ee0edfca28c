#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/audio/VoiceId.h"

namespace lancers {

// The audio back-end as a service with handles: a voice is one playing position on one clip with
// its own loop, volume and pitch. Scene components (AudioSource) are thin views on a voice.
//
// Calls with an unknown or destroyed VoiceId do nothing; queries on one give false or 0.
// Out-of-range values are clamped, not refused: volumes to [0, 1], pitch to
// [kMinPitch, kMaxPitch], NaN to the low end.
//
// Global pause (SetPaused) freezes every voice where it is. A voice that was playing keeps
// reporting IsPlaying() == true and holds its position, so paused music resumes where it was when
// the pause ends. Play and Stop still work while paused; a voice played during the pause starts
// from its beginning when the pause ends.
//
// Main thread only.
class AudioDevice {
 public:
  static constexpr float kMinPitch = 1.0f / 64.0f;
  static constexpr float kMaxPitch = 64.0f;

  virtual ~AudioDevice() = default;

  // "null" for the silent device, otherwise the name of the opened output.
  virtual std::string name() const = 0;

  virtual VoiceId CreateVoice() = 0;
  virtual void DestroyVoice(VoiceId voice) = 0;
  virtual bool VoiceExists(VoiceId voice) const = 0;

  // Changing the clip stops the voice. A null clip leaves the voice with nothing to play.
  virtual void SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) = 0;
  virtual void SetLoop(VoiceId voice, bool loop) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  virtual void SetPitch(VoiceId voice, float pitch) = 0;

  // Output groups ("music", "sfx", ...): a group's volume multiplies the volume of every voice in
  // it. Voices start in group "" and groups start at volume 1.
  virtual void SetVoiceGroup(VoiceId voice, std::string_view group) = 0;
  virtual void SetGroupVolume(std::string_view group, float volume) = 0;
  virtual float GroupVolume(std::string_view group) const = 0;
  // Voice volume times group volume: the gain the voice is heard at.
  virtual float EffectiveVolume(VoiceId voice) const = 0;

  // Starts the clip from its beginning, also when the voice is already playing. Without a clip,
  // or with an empty one, the voice stays stopped.
  virtual void Play(VoiceId voice) = 0;
  virtual void Stop(VoiceId voice) = 0;
  // True from Play until Stop, or until a non-looping clip has played through.
  virtual bool IsPlaying(VoiceId voice) const = 0;
  // Seconds into the clip; 0 when stopped.
  virtual double PlaybackPosition(VoiceId voice) const = 0;

  virtual void SetPaused(bool paused) = 0;
  virtual bool IsPaused() const = 0;

  // Called once per frame with the real (unscaled) frame time. The null device runs its virtual
  // clock on it; a real device plays on its own clock and only tidies up here.
  virtual void Advance(double seconds) = 0;

 protected:
  static float ClampVolume(float volume);
  static float ClampPitch(float pitch);
};

// Headless runs get the silent null device. Otherwise the OpenAL output named `deviceName` (empty:
// the system default) is opened; when that fails, one engine warning line is logged and the null
// device is returned, so the game always has a device and runs silent without one.
std::unique_ptr<AudioDevice> OpenAudioDevice(bool headless, const std::string& deviceName = {});

}  // namespace lancers
