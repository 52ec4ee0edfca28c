#pragma once
#include <cstdint>

namespace lancers {

// Handle to a voice of an AudioDevice. Values are never reused within a device, so a handle kept
// after DestroyVoice is just unknown to it, never someone else's voice. 0 is "no voice".
struct VoiceId {
  uint32_t value = 0;

  bool IsValid() const { return value != 0; }
  bool operator==(const VoiceId&) const = default;
};

}  // namespace lancers
