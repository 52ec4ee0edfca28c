#pragma once
#include "platform/core/Event.h"
#include "services/GameData.h"

namespace lancers {

// The player's sound option, kept as "sound" among the player options (1 or 0, on by default).
// The sound manager listens to `onChanged` while it lives and pauses or resumes all audio, so the
// settings screen switches the sound without knowing who plays it.
class SoundOption {
 public:
  static inline Event<bool> onChanged;

  static bool Enabled() { return GameData::GetBool("sound", true); }
  static void SetEnabled(bool value) {
    GameData::SetBool("sound", value);
    onChanged.Raise(value);
  }

  SoundOption() = delete;
};

}  // namespace lancers
