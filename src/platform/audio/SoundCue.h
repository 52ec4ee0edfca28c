#pragma once
#include <string>

#include "platform/core/Event.h"

namespace lancers {

// A named sound asked for by code that does not know who plays it (a piece that is hit, a rider
// that is speared). The game's sound manager listens while it lives, as it listens to
// Button::onAnyClick; with no listener a cue is dropped. `pitch` 0 leaves the pitch to the
// listener.
class SoundCue {
 public:
  static inline Event<const std::string&, float> onCue;

  static void Play(const std::string& sound, float pitch = 0) { onCue.Raise(sound, pitch); }
};

}  // namespace lancers
