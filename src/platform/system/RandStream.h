#pragma once
#include <array>
#include <cstdint>

namespace lancers {

// A seeded stream of draws of its own, for what must not shift the engine's (`Rand`): drawing
// from it leaves every later `Rand` draw as it was, and the same seed gives the same draws.
class RandStream {
 public:
  explicit RandStream(uint64_t seed = 0);
  // Seeded by two float draws of the current engine's stream (48 bits), so a run's seed sets it;
  // without a current engine, the stream of seed 0.
  static RandStream Fork();

  // Uniform in [min, max], both ends included.
  float Range(float min, float max);

 private:
  std::array<uint32_t, 4> state_{};
};

}  // namespace lancers
