#pragma once

#include <array>
#include <cstdint>

namespace lancers {

// The game's one source of randomness. A value type: copy it to fork a stream, save State() to
// replay one. xoshiro128** seeded through splitmix64, with every mapping to floats and integers
// done here in integer arithmetic, so a seed gives the same draws on every machine and compiler
// (std:: distributions are implementation-defined and would break replays).
class Random {
 public:
  using StateWords = std::array<std::uint32_t, 4>;

  // Float draws pick one of kFloatSteps + 1 evenly spaced points, both ends included.
  static constexpr std::uint32_t kFloatSteps = 1u << 24;

  explicit Random(std::uint64_t seed = 0);

  void Seed(std::uint64_t seed);

  // Uniform in [min, max], both ends included. min > max is allowed and mirrors the range.
  float Range(float min, float max);

  // Uniform in [min, max), without modulo bias. Returns min when min >= max.
  int Range(int min, int max);

  // Uniform in [0, 1], both ends included.
  float Value();

  // The raw 32-bit output; everything else is derived from it.
  std::uint32_t NextU32();

  // Uniform in [0, bound) by rejection; bound 0 gives 0.
  std::uint32_t Below(std::uint32_t bound);

  StateWords State() const { return state_; }

  // Returns false (and changes nothing) for the all-zero state, which the generator cannot leave.
  bool SetState(const StateWords& state);

  // The point `step` of kFloatSteps on [min, max]: step 0 is exactly min, step kFloatSteps exactly
  // max, and the result never leaves the range. Steps above kFloatSteps count as kFloatSteps.
  static float MapStep(std::uint32_t step, float min, float max);

 private:
  StateWords state_{};
};

}  // namespace lancers
