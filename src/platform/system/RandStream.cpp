#include "platform/system/RandStream.h"

#include "platform/system/Rand.h"
#include "platform/system_backend/Random.h"

namespace lancers {

RandStream::RandStream(uint64_t seed) : state_(Random(seed).State()) {}

RandStream RandStream::Fork() {
  // Float draws take 24 bits each; two are sequenced apart so every compiler reads them alike.
  const uint64_t high = static_cast<uint64_t>(Rand::value() * 16777216.0f) & 0xFFFFFF;
  const uint64_t low = static_cast<uint64_t>(Rand::value() * 16777216.0f) & 0xFFFFFF;
  return RandStream(high << 24 | low);
}

float RandStream::Range(float min, float max) {
  Random random;
  random.SetState(state_);
  const float draw = random.Range(min, max);
  state_ = random.State();
  return draw;
}

}  // namespace lancers
