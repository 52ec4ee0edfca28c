#pragma once
#include <concepts>
#include <functional>
#include <type_traits>

#include "platform/core/MathTypes.h"
#include "platform/tween/Tween.h"

namespace lancers {

class GameObject;
class Object;
class Transform;

// The kinds of tween the game starts. Each returns a handle to chain options on (see Tween.h);
// the tween runs on the engine of its target (or Engine::Current()) from this frame on.
//
// Ownership: a tween belongs to its target's object unless Tween::SetOwner says otherwise. Once
// the owner or the target is destroyed the tween is dropped silently: none of its callbacks runs
// again. Positions and rotations are read when the tween starts (after its delay), so a tween
// goes from wherever the object is then.
namespace Tweens {

// To a world / local position.
Tween Move(Transform& target, Vector3 end, float duration);
Tween LocalMove(Transform& target, Vector3 end, float duration);
// The world / local y only; x and z stay free for other code to move.
Tween MoveY(Transform& target, float endY, float duration);
Tween LocalMoveY(Transform& target, float endY, float duration);
// By `by` in world space, adding each frame's share to wherever the object is, so it sums with
// other blendable moves (and any other motion) of the same object.
Tween BlendableMoveBy(Transform& target, Vector3 by, float duration);
// To world / local Euler angles (degrees) the shortest way round.
Tween Rotate(Transform& target, Vector3 endEuler, float duration);
Tween LocalRotate(Transform& target, Vector3 endEuler, float duration);
Tween Scale(Transform& target, Vector3 end, float duration);

// A decaying oscillation of the local scale / position about its start that reaches `punch` at
// its first peak and ends exactly at the start (see PunchOffset). Eased Linear by default.
Tween PunchScale(Transform& target, Vector3 punch, float duration, int vibrato = 10,
                 float elasticity = 1);
Tween PunchPosition(Transform& target, Vector3 punch, float duration, int vibrato = 10,
                    float elasticity = 1);
// Random jolts of the local position, `vibrato` per second, each turning up to `randomness`
// degrees from straight back, ending exactly at the start. The waypoints are drawn from the
// engine's seeded Random when the shake is started, so a seed replays it. `snapping` rounds the
// offset to whole units; `fadeOut` lets the strength fall to zero over the shake. A float
// strength shakes in the xy plane (the game is 2D). Eased Linear by default.
Tween ShakePosition(Transform& target, float duration, Vector3 strength, int vibrato = 10,
                    float randomness = 90, bool snapping = false, bool fadeOut = true);
Tween ShakePosition(Transform& target, float duration, float strength = 1, int vibrato = 10,
                    float randomness = 90, bool snapping = false, bool fadeOut = true);

// Any float or int value through a getter and a setter. `owner` is a game object, or a component
// (then the tween dies with that component as well as with its object). The type of `end` picks
// the kind; ints round to the nearest step. A field of view or a slider value is one line:
//   Tweens::To(camera, [&camera] { return camera.fieldOfView; },
//              [&camera](float v) { camera.fieldOfView = v; }, 60.0f, 0.5f);
Tween ToFloat(Object& owner, std::function<float()> getter, std::function<void(float)> setter,
              float end, float duration);
Tween ToInt(Object& owner, std::function<int()> getter, std::function<void(int)> setter, int end,
            float duration);
template <class V>
requires std::same_as<V, float> || std::same_as<V, int> Tween
To(Object& owner, std::type_identity_t<std::function<V()>> getter,
   std::type_identity_t<std::function<void(V)>> setter, V end, float duration) {
  if constexpr (std::same_as<V, float>)
    return ToFloat(owner, std::move(getter), std::move(setter), end, duration);
  else
    return ToInt(owner, std::move(getter), std::move(setter), end, duration);
}

// Calls `action` after `delay` seconds of real time (it fires while timeScale is 0) unless
// `realTime` is false; dropped silently if `owner` is destroyed first.
Tween DelayedCall(Object& owner, float delay, std::function<void()> action, bool realTime = true);

// Kills every tween owned by or aimed at `owner`; returns how many.
int KillAll(Object& owner, bool complete = false);

}  // namespace Tweens
}  // namespace lancers
