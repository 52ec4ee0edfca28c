/*
 * Owns the device and advances it at each frame's end; the hook reads device_ anew, so a
 * swapped-in device is advanced too.
 */
#include "platform/audio/AudioSystem.h"

namespace lancers {

AudioSystem::AudioSystem(Engine& engine) : device_(OpenAudioDevice(engine.options().headless)) {
  engine.AddPhaseHook(FramePhase::EndOfFrame,
                      [this, &engine] { device_->Advance(engine.time().unscaledDeltaTime); });
}

void AudioSystem::SetDevice(std::unique_ptr<AudioDevice> device) {
  if (device) device_ = std::move(device);
}

}  // namespace lancers
