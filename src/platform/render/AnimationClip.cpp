#include "platform/render/AnimationClip.h"

#include <fmt/format.h>

namespace lancers {

namespace {
template <class V>
void ValidateTrack(const std::vector<AnimationKey<V>>& keys, const char* member, float duration,
                   LoadContext& ctx) {
  LoadContext::Segment trackSeg(ctx, member);
  for (size_t i = 0; i < keys.size(); ++i) {
    LoadContext::Segment keySeg(ctx, i);
    LoadContext::Segment timeSeg(ctx, "time");
    float t = keys[i].time;
    if (t < 0) ctx.Fail("a key time must not be negative");
    if (i > 0 && t < keys[i - 1].time)
      ctx.Fail(fmt::format("keys out of order: {} comes after {}", t, keys[i - 1].time));
    if (t > duration)
      ctx.Fail(fmt::format("key time {} is past the clip's duration {}", t, duration));
  }
}
}  // namespace

void ValidateAnimationClip(const AnimationClip& clip, LoadContext& ctx) {
  if (clip.name.empty()) {
    LoadContext::Segment seg(ctx, "name");
    ctx.Fail("a clip needs a name");
  }
  if (clip.duration < 0) {
    LoadContext::Segment seg(ctx, "duration");
    ctx.Fail("a clip's duration must not be negative");
  }
  ValidateTrack(clip.scale, "scale", clip.duration, ctx);
  ValidateTrack(clip.position, "position", clip.duration, ctx);
  ValidateTrack(clip.alpha, "alpha", clip.duration, ctx);
}

void FieldCodec<std::vector<AnimationClip>>::Read(const Json& j, std::vector<AnimationClip>& v,
                                                  LoadContext& ctx) {
  if (!j.is_array()) ctx.Fail("expected an array, found " + JsonTypeName(j));
  v.clear();
  v.resize(j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    LoadContext::Segment seg(ctx, i);
    FieldCodec<AnimationClip>::Read(j[i], v[i], ctx);
    ValidateAnimationClip(v[i], ctx);
    for (size_t k = 0; k < i; ++k)
      if (v[k].name == v[i].name) {
        LoadContext::Segment nameSeg(ctx, "name");
        ctx.Fail(fmt::format("a second clip named \"{}\"", v[i].name));
      }
  }
}

Json FieldCodec<std::vector<AnimationClip>>::Write(const std::vector<AnimationClip>& v,
                                                   const SaveContext& save) {
  Json out = Json::array();
  for (const auto& clip : v) out.push_back(FieldCodec<AnimationClip>::Write(clip, save));
  return out;
}

void FieldCodec<std::vector<AnimationClip>>::Copy(const std::vector<AnimationClip>& from,
                                                  std::vector<AnimationClip>& to,
                                                  const CloneContext& clone) {
  to.clear();
  to.resize(from.size());
  for (size_t i = 0; i < from.size(); ++i) FieldCodec<AnimationClip>::Copy(from[i], to[i], clone);
}

}  // namespace lancers
