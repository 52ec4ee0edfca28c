#pragma once
#include <string>
#include <vector>

#include "platform/core/FieldCodec.h"
#include "platform/render/AnimationKey.h"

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
};

// Fails the load at the offending member (inside the clip at the context's current path) when
// the clip has no name, a negative duration, or keys out of time order or outside the clip.
void ValidateAnimationClip(const AnimationClip& clip, LoadContext& ctx);

// A clip list reads like any array of records, then checks each clip where it stands, so an
// error names the exact key, and refuses two clips of one name.
template <>
struct FieldCodec<std::vector<AnimationClip>> {
  static void Read(const Json& j, std::vector<AnimationClip>& v, LoadContext& ctx);
  static Json Write(const std::vector<AnimationClip>& v, const SaveContext& save);
  static void Copy(const std::vector<AnimationClip>& from, std::vector<AnimationClip>& to,
                   const CloneContext& clone);
};

}  // namespace lancers
