/*
 * Checks one animation clip from a loaded list and reports problems through the load context. The
 * clip's name is compared with those before it, then its duration is checked, and each track's key
 * times are checked against that duration.
 */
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
    // Equal times pass and make a jump: with keys at 0, 1, 1 and 2, sampling at 1 gives the first
    // of the pair, and just after 1 blends from the second.
    if (i > 0 && t < keys[i - 1].time)
      ctx.Fail(fmt::format("keys out of order: {} comes after {}", t, keys[i - 1].time));
    if (t > duration)
      ctx.Fail(fmt::format("key time {} is past the clip's duration {}", t, duration));
  }
}
}  // namespace

void AnimationClip::Validate(const std::vector<AnimationClip>& clips, size_t index,
                             LoadContext& ctx) {
  const AnimationClip& clip = clips[index];
  if (clip.name.empty()) {
    LoadContext::Segment seg(ctx, "name");
    ctx.Fail("a clip needs a name");
  }
  // Looking only at earlier clips places a duplicate's message on the later one.
  for (size_t k = 0; k < index; ++k)
    if (clips[k].name == clip.name) {
      LoadContext::Segment seg(ctx, "name");
      ctx.Fail(fmt::format("a second clip named \"{}\"", clip.name));
    }
  if (clip.duration < 0) {
    LoadContext::Segment seg(ctx, "duration");
    ctx.Fail("a clip's duration must not be negative");
  }
  ValidateTrack(clip.scale, "scale", clip.duration, ctx);
  ValidateTrack(clip.position, "position", clip.duration, ctx);
  ValidateTrack(clip.alpha, "alpha", clip.duration, ctx);
}

}  // namespace lancers
