#pragma once
#include <string>
#include <vector>

#include "platform/core/FieldCodec.h"
#include "platform/render/AnimationKey.h"
#include "platform/render/ValidatedRecordList.h"

namespace lancers {

// A small keyframed animation of an object's local scale, local position and alpha. A track
// without keys leaves its property alone.
struct AnimationClip {
  std::string name;
  float duration = 1;
  bool loop = false;
  std::vector<AnimationKey3> scale;
  std::vector<AnimationKey3> position;
  std::vector<AnimationKey1> alpha;

  static void DescribeFields(RecordBuilder<AnimationClip>& b) {
    b.Field("name", &AnimationClip::name)
        .Field("duration", &AnimationClip::duration)
        .Field("loop", &AnimationClip::loop)
        .Field("scale", &AnimationClip::scale)
        .Field("position", &AnimationClip::position)
        .Field("alpha", &AnimationClip::alpha);
  }

  // Refuses a clip without a name or with the name of an earlier clip, a negative duration,
  // and keys out of time order or outside the clip.
  static void Validate(const std::vector<AnimationClip>& clips, size_t index, LoadContext& ctx);
};

template <>
struct FieldCodec<std::vector<AnimationClip>> : ValidatedRecordList<AnimationClip> {};

}  // namespace lancers
