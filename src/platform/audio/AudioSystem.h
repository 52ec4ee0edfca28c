#pragma once
#include <memory>
#include <string_view>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Engine.h"

namespace lancers {

// The engine's audio output: one AudioDevice (the silent null device headless, or when no output
// opens), advanced at the end of every frame (FramePhase::EndOfFrame) by the real frame time, so
// sounds keep playing while timeScale is 0. Made on first use with engine.Service<AudioSystem>();
// AudioSource does that.
class AudioSystem : public EngineService {
 public:
  explicit AudioSystem(Engine& engine);

  AudioDevice& device() { return *device_; }
  // Swaps the output (tests, a device chosen in settings); voices of the old one are lost, so do
  // it before any AudioSource plays.
  void SetDevice(std::unique_ptr<AudioDevice> device);

  // The global pause: freezes every voice where it is (see AudioDevice::SetPaused).
  void SetPaused(bool paused) { device_->SetPaused(paused); }
  bool IsPaused() const { return device_->IsPaused(); }

  // Output groups: an AudioSource's outputAudioMixerGroup names one; "" is the default group.
  void SetGroupVolume(std::string_view group, float volume) {
    device_->SetGroupVolume(group, volume);
  }
  float GroupVolume(std::string_view group) const { return device_->GroupVolume(group); }

  // A new run: the device stays open, unpaused.
  void StartOver() override { SetPaused(false); }

 private:
  std::unique_ptr<AudioDevice> device_;
};

}  // namespace lancers
