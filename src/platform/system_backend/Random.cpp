#include "platform/system_backend/Random.h"

#include <algorithm>

namespace lancers {
namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
  x += 0x9E3779B97F4A7C15ull;
  std::uint64_t z = x;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::uint32_t RotateLeft(std::uint32_t x, int k) {
  return (x << k) | (x >> (32 - k));
}

}  // namespace

Random::Random(std::uint64_t seed) {
  Seed(seed);
}

void Random::Seed(std::uint64_t seed) {
  std::uint64_t x = seed;
  const std::uint64_t a = SplitMix64(x);
  const std::uint64_t b = SplitMix64(x);
  state_ = {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a >> 32),
            static_cast<std::uint32_t>(b), static_cast<std::uint32_t>(b >> 32)};
  // splitmix64 is a bijection, so two consecutive outputs are never both zero; kept as a guard.
  if (state_ == StateWords{}) state_[0] = 1;
}

std::uint32_t Random::NextU32() {
  const std::uint32_t result = RotateLeft(state_[1] * 5, 7) * 9;
  const std::uint32_t t = state_[1] << 9;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = RotateLeft(state_[3], 11);
  return result;
}

std::uint32_t Random::Below(std::uint32_t bound) {
  if (bound == 0) return 0;
  // Accept only draws under the largest multiple of bound that fits in 2^32, so every residue
  // is equally likely.
  const std::uint64_t range = std::uint64_t{1} << 32;
  const std::uint64_t limit = range - range % bound;
  std::uint32_t draw = NextU32();
  while (draw >= limit) draw = NextU32();
  return draw % bound;
}

float Random::Range(float min, float max) {
  return MapStep(Below(kFloatSteps + 1), min, max);
}

int Random::Range(int min, int max) {
  if (min >= max) return min;
  const std::uint32_t span =
      static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - static_cast<std::int64_t>(min));
  return static_cast<int>(static_cast<std::int64_t>(min) + Below(span));
}

float Random::Value() {
  return Range(0.0f, 1.0f);
}

bool Random::SetState(const StateWords& state) {
  if (state == StateWords{}) return false;
  state_ = state;
  return true;
}

float Random::MapStep(std::uint32_t step, float min, float max) {
  if (step >= kFloatSteps) return max;
  if (step == 0) return min;
  // In double the only real error is the final rounding to float, which can still land a hair
  // outside [min, max], hence the clamp.
  const double t = static_cast<double>(step) / static_cast<double>(kFloatSteps);
  const double value = static_cast<double>(min) + (static_cast<double>(max) - min) * t;
  const float result = static_cast<float>(value);
  return std::clamp(result, std::min(min, max), std::max(min, max));
}

}  // namespace lancers
