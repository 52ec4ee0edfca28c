#pragma once
#include "platform/core/FieldCodec.h"

namespace lancers {

// One keyframe of an animation track: the value at `time` seconds into the clip.
template <class V>
struct AnimationKey {
  float time = 0;
  V value{};

  static void DescribeFields(RecordBuilder<AnimationKey>& b) {
    b.Field("time", &AnimationKey::time).Field("value", &AnimationKey::value);
  }
};

using AnimationKey3 = AnimationKey<Vector3>;
using AnimationKey1 = AnimationKey<float>;

// The value of a track at `time`: linear between keys, the first value before the first key
// and the last one after the last. The keys must be in time order; an empty track gives
// `fallback`.
template <class V>
V SampleTrack(const std::vector<AnimationKey<V>>& keys, float time, V fallback) {
  if (keys.empty()) return fallback;
  if (time <= keys.front().time) return keys.front().value;
  for (size_t i = 1; i < keys.size(); ++i) {
    const auto& a = keys[i - 1];
    const auto& b = keys[i];
    if (time > b.time) continue;
    float span = b.time - a.time;
    if (span <= 0) return b.value;
    float t = (time - a.time) / span;
    return a.value + (b.value - a.value) * t;
  }
  return keys.back().value;
}

}  // namespace lancers
