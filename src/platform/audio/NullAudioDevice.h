#pragma once
#include <map>
#include <unordered_map>

#include "platform/audio/AudioDevice.h"

namespace lancers {

// Silent device with exact bookkeeping on a virtual clock: Advance moves every playing voice by
// seconds × pitch through its clip, so a non-looping voice stops after length / pitch seconds of
// advanced time. Used by headless runs and wherever no output device opens; being exact keeps
// isPlaying-driven game logic the same with and without sound.
class NullAudioDevice final : public AudioDevice {
 public:
  std::string name() const override { return "null"; }

  VoiceId CreateVoice() override;
  void DestroyVoice(VoiceId voice) override;
  bool VoiceExists(VoiceId voice) const override;

  void SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) override;
  void SetLoop(VoiceId voice, bool loop) override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetPitch(VoiceId voice, float pitch) override;

  void SetVoiceGroup(VoiceId voice, std::string_view group) override;
  void SetGroupVolume(std::string_view group, float volume) override;
  float GroupVolume(std::string_view group) const override;
  float EffectiveVolume(VoiceId voice) const override;

  void Play(VoiceId voice) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  double PlaybackPosition(VoiceId voice) const override;

  void SetPaused(bool paused) override { paused_ = paused; }
  bool IsPaused() const override { return paused_; }

  void Advance(double seconds) override;

 private:
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    std::string group;
    bool loop = false;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool playing = false;
    double position = 0.0;  // seconds into the clip
  };

  Voice* Find(VoiceId voice);
  const Voice* Find(VoiceId voice) const;

  std::unordered_map<uint32_t, Voice> voices_;
  std::map<std::string, float, std::less<>> groupVolumes_;
  uint32_t nextVoice_ = 1;
  bool paused_ = false;
};

}  // namespace lancers
