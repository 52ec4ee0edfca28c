#pragma once

namespace lancers {

// Draws from the current engine's seeded Random (Engine::random()), so a seed replays a run.
// Without a current engine: the lower end of each range.
class Rand {
 public:
  // Uniform in [min, max], both ends included.
  static float Range(float min, float max);
  // Uniform in [min, max), the upper end excluded; min when min >= max.
  static int Range(int min, int max);
  // Uniform in [0, 1], both ends included.
  static float value();

  Rand() = delete;
};

}  // namespace lancers
