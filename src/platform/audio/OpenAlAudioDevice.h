#pragma once
#include <cstddef>
#include <map>
#include <unordered_map>

#include "platform/audio/AudioDevice.h"

namespace lancers {

// Real output through OpenAL Soft: one OpenAL source per voice, one buffer per clip. A clip is
// uploaded the first time a voice uses it and the buffer is shared by every voice on that clip;
// it is freed once no voice and nobody else holds the clip any more (checked on SetClip and
// Advance). Global pause pauses the whole output device, which is what keeps playing voices
// "playing" at a frozen position.
//
// OpenAL's current context is process-wide, so only one of these may be open at a time.
// If OpenAL runs out of sources, further voices exist but stay silent and never report playing
// (one engine warning is logged).
class OpenAlAudioDevice final : public AudioDevice {
 public:
  // `deviceName` empty opens the system's default output. On failure returns null and sets
  // `error` to OpenAL's reason.
  static std::unique_ptr<OpenAlAudioDevice> Open(const std::string& deviceName, std::string& error);
  ~OpenAlAudioDevice() override;
  OpenAlAudioDevice(const OpenAlAudioDevice&) = delete;
  OpenAlAudioDevice& operator=(const OpenAlAudioDevice&) = delete;

  std::string name() const override { return name_; }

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

  void SetPaused(bool paused) override;
  bool IsPaused() const override { return paused_; }

  void Advance(double seconds) override;

  // Clips with an uploaded buffer right now.
  size_t CachedClipCount() const { return buffers_.size(); }

 private:
  struct Output;  // the OpenAL device and context, kept out of this header

  struct Voice {
    uint32_t source = 0;
    bool hasSource = false;
    std::shared_ptr<const AudioClip> clip;
    std::string group;
    float volume = 1.0f;
  };

  struct CachedBuffer {
    std::weak_ptr<const AudioClip> clip;
    uint32_t buffer = 0;
  };

  OpenAlAudioDevice(std::unique_ptr<Output> output, std::string name);

  Voice* Find(VoiceId voice);
  const Voice* Find(VoiceId voice) const;
  // Zero when the clip is empty or could not be uploaded.
  uint32_t BufferFor(const std::shared_ptr<const AudioClip>& clip);
  void FreeUnusedBuffers();
  void ApplyGain(const Voice& voice);

  std::unique_ptr<Output> output_;
  std::string name_;
  std::unordered_map<uint32_t, Voice> voices_;
  std::unordered_map<uint64_t, CachedBuffer> buffers_;
  std::map<std::string, float, std::less<>> groupVolumes_;
  uint32_t nextVoice_ = 1;
  bool paused_ = false;
  bool warnedNoSources_ = false;
};

}  // namespace lancers
