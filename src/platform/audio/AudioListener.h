#pragma once

namespace lancers {

// The game-facing face of the global audio pause, on the current engine's AudioSystem.
class AudioListener {
 public:
  static bool pause();
  static void SetPause(bool paused);
};

}  // namespace lancers
