/*
 * Chooses the output device and holds the clamps shared by its implementations.
 */
#include "platform/audio/AudioDevice.h"

#include <algorithm>

#include "platform/audio/NullAudioDevice.h"
#include "platform/audio/OpenAlAudioDevice.h"
#include "platform/system/Log.h"

namespace lancers {

float AudioDevice::ClampVolume(float volume) {
  // NaN fails the first test and gives 0; std::min(NaN, 1.0f) alone would return NaN.
  return volume > 0.0f ? std::min(volume, 1.0f) : 0.0f;
}

float AudioDevice::ClampPitch(float pitch) {
  return pitch > kMinPitch ? std::min(pitch, kMaxPitch) : kMinPitch;
}

std::unique_ptr<AudioDevice> OpenAudioDevice(bool headless, const std::string& deviceName) {
  if (headless) return std::make_unique<NullAudioDevice>();
  std::string error;
  if (auto device = OpenAlAudioDevice::Open(deviceName, error)) return device;
  Log::EngineWarn("no audio device could be opened; running silent (" + error + ")");
  return std::make_unique<NullAudioDevice>();
}

}  // namespace lancers
