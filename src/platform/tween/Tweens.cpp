/*
 * Builds the tweens: a factory makes a core with NewCore, fills in its closures and passes it to
 * Start, which puts it in the engine's TweenSystem. For value tweens, begin captures the start
 * value once the delay is over and apply writes a value for each eased progress it is given. The
 * two closures share their range through a shared_ptr, since apply must see what begin stored.
 * They hold the Transform by raw pointer, which relies on the core checking that owner and target
 * are alive before it runs them.
 */
#include "platform/tween/Tweens.h"

#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/Oscillation.h"
#include "platform/tween/TweenCore.h"
#include "platform/tween/TweenSystem.h"

namespace lancers::Tweens {
namespace {

// Resolves a component to the game object that carries it; an Object that is neither gives null.
GameObject* ObjectOf(Object& object) {
  if (auto* go = dynamic_cast<GameObject*>(&object)) return go;
  if (auto* component = dynamic_cast<Component*>(&object)) return &component->gameObject();
  return nullptr;
}

// A missing object, or one without an engine, falls back to the current engine. That can be null
// too, so callers test the result.
Engine* EngineOf(GameObject* object) {
  Engine* engine = object ? object->engine() : nullptr;
  return engine ? engine : Engine::Current();
}

// A new core owned by `target`'s object and aimed at `target` (unless it is that object).
std::shared_ptr<TweenCore> NewCore(const char* kind, Object& target, float duration) {
  auto core = std::make_shared<TweenCore>();
  core->kind = kind;
  GameObject* object = ObjectOf(target);
  core->owner = Ref<GameObject>(object);
  // A component is tracked as target besides its owner, so destroying just the component ends the
  // tween. For a game object the owner reference already covers this.
  if (object != &target) {
    core->target = Ref<Object>(&target);
    core->hasTarget = true;
  }
  // Negative and NaN durations fail the comparison and become 0. Such a tween goes to its end
  // value on its first step past the delay.
  core->duration = duration > 0 ? duration : 0;
  return core;
}

// Without an engine there is nothing to step the tween: an empty handle.
Tween Start(std::shared_ptr<TweenCore> core) {
  Engine* engine = EngineOf(core->owner.get());
  if (!engine) return Tween();
  return engine->Service<TweenSystem>().Add(std::move(core));
}

template <class V>
V Lerp(V a, V b, float t) {
  // Progress is not clamped here, so eases that overshoot carry through: from 10 to 20 at 1.1
  // gives 21.
  return a + (b - a) * t;
}

// A value tween over a Transform property read by `get` and written by `set`.
template <class V, class Get, class Set>
Tween PropertyTween(const char* kind, Transform& target, V end, float duration, Get get, Set set) {
  auto core = NewCore(kind, target, duration);
  struct State {
    V start{};
    V end{};
  };
  auto state = std::make_shared<State>();
  state->end = end;
  Transform* t = &target;
  core->begin = [state, t, get](bool relative) {
    state->start = get(*t);
    // The core begins once, so the offset is added a single time even when the tween loops: start
    // 3 with end 5 runs from 3 to 8.
    if (relative) state->end = state->start + state->end;
  };
  core->apply = [state, t, set](float e) { set(*t, Lerp(state->start, state->end, e)); };
  return Start(std::move(core));
}

Tween MoveYTween(const char* kind, Transform& target, float endY, float duration, bool world) {
  auto core = NewCore(kind, target, duration);
  auto range = std::make_shared<std::pair<float, float>>(0.0f, endY);
  Transform* t = &target;
  core->begin = [range, t, world](bool relative) {
    range->first = world ? t->position().y : t->localPosition().y;
    if (relative) range->second += range->first;
  };
  core->apply = [range, t, world](float e) {
    // The position is read afresh on each step and only y is replaced. Writing back a position
    // saved at the start would undo x and z moves made by other code.
    Vector3 p = world ? t->position() : t->localPosition();
    p.y = Lerp(range->first, range->second, e);
    world ? t->SetPosition(p) : t->SetLocalPosition(p);
  };
  return Start(std::move(core));
}

Tween RotateTween(const char* kind, Transform& target, Vector3 endEuler, float duration,
                  bool world) {
  auto core = NewCore(kind, target, duration);
  auto range = std::make_shared<std::pair<Quaternion, Quaternion>>();
  Transform* t = &target;
  core->begin = [range, t, world, endEuler](bool relative) {
    range->first = world ? t->rotation() : t->localRotation();
    Vector3 euler = endEuler;
    // A relative turn adds Euler angles and does not compose rotations. Since only the resulting
    // orientation is kept, 270 degrees about one axis plays as 90 degrees the other way, and 360
    // shows no turn.
    if (relative) euler += transform_math::ToEuler(range->first);
    range->second = transform_math::FromEuler(euler);
  };
  core->apply = [range, t, world](float e) {
    // slerp turns through the smaller angle (it flips the end when the two disagree in sign).
    Quaternion q = glm::normalize(glm::slerp(range->first, range->second, e));
    world ? t->SetRotation(q) : t->SetLocalRotation(q);
  };
  return Start(std::move(core));
}

// An offset curve added to a start value read by `get` and written by `set`.
template <class Offset, class Get, class Set>
Tween OffsetTween(const char* kind, Transform& target, float duration, Offset offset, Get get,
                  Set set) {
  auto core = NewCore(kind, target, duration);
  // The curve brings its own shape, so progress is fed to it evenly; a later SetEase on the handle
  // still replaces this.
  core->ease = Ease::Linear;
  auto start = std::make_shared<Vector3>();
  Transform* t = &target;
  // The relative flag is ignored because the curve is already an offset from the start.
  core->begin = [start, t, get](bool) { *start = get(*t); };
  // Each step writes start plus offset, not a change to the current value, so other writes to the
  // same property during the tween are overwritten.
  core->apply = [start, t, set, offset](float e) { set(*t, *start + offset(e)); };
  return Start(std::move(core));
}

Vector3 GetLocalPosition(const Transform& t) {
  return t.localPosition();
}
void SetLocalPosition(Transform& t, Vector3 v) {
  t.SetLocalPosition(v);
}

}  // namespace

Tween Move(Transform& target, Vector3 end, float duration) {
  return PropertyTween(
      "Move", target, end, duration, [](const Transform& t) { return t.position(); },
      [](Transform& t, Vector3 v) { t.SetPosition(v); });
}

Tween LocalMove(Transform& target, Vector3 end, float duration) {
  return PropertyTween("LocalMove", target, end, duration, GetLocalPosition, SetLocalPosition);
}

Tween MoveY(Transform& target, float endY, float duration) {
  return MoveYTween("MoveY", target, endY, duration, true);
}

Tween LocalMoveY(Transform& target, float endY, float duration) {
  return MoveYTween("LocalMoveY", target, endY, duration, false);
}

// Keeps the progress already applied and adds just the difference. With `by` of 10 on x, progress
// 0.3 then 0.5 adds 3 and then 2, and the shares sum to 10 at progress 1. When progress drops, as
// in an overshooting ease or a restarting loop, the difference is negative and the object moves
// back.
Tween BlendableMoveBy(Transform& target, Vector3 by, float duration) {
  auto core = NewCore("BlendableMoveBy", target, duration);
  auto done = std::make_shared<float>(0.0f);  // eased progress already added
  Transform* t = &target;
  core->begin = [done](bool) { *done = 0.0f; };
  core->apply = [done, t, by](float e) {
    t->SetPosition(t->position() + by * (e - *done));
    *done = e;
  };
  return Start(std::move(core));
}

Tween Rotate(Transform& target, Vector3 endEuler, float duration) {
  return RotateTween("Rotate", target, endEuler, duration, true);
}

Tween LocalRotate(Transform& target, Vector3 endEuler, float duration) {
  return RotateTween("LocalRotate", target, endEuler, duration, false);
}

Tween Scale(Transform& target, Vector3 end, float duration) {
  return PropertyTween(
      "Scale", target, end, duration, [](const Transform& t) { return t.localScale(); },
      [](Transform& t, Vector3 v) { t.SetLocalScale(v); });
}

Tween PunchScale(Transform& target, Vector3 punch, float duration, int vibrato, float elasticity) {
  return OffsetTween(
      "PunchScale", target, duration,
      [=](float e) { return PunchOffset(punch, e, vibrato, elasticity); },
      [](const Transform& t) { return t.localScale(); },
      [](Transform& t, Vector3 v) { t.SetLocalScale(v); });
}

Tween PunchPosition(Transform& target, Vector3 punch, float duration, int vibrato,
                    float elasticity) {
  return OffsetTween(
      "PunchPosition", target, duration,
      [=](float e) { return PunchOffset(punch, e, vibrato, elasticity); }, GetLocalPosition,
      SetLocalPosition);
}

Tween ShakePosition(Transform& target, float duration, Vector3 strength, int vibrato,
                    float randomness, bool snapping, bool fadeOut) {
  Engine* engine = EngineOf(&target.gameObject());
  // The engine is needed here already, before Start looks it up, because the waypoints draw from
  // its Random.
  if (!engine) return Tween();
  // Drawing here and not in begin ties the order of random draws to the order of the calls,
  // whatever delays are set later. Loops of one shake repeat the same path. The shared_ptr lets
  // copies of the closure use one list.
  auto waypoints = std::make_shared<std::vector<Vector3>>(
      ShakeWaypoints(duration, strength, vibrato, randomness, fadeOut, engine->random()));
  return OffsetTween(
      "ShakePosition", target, duration,
      [waypoints, snapping](float e) {
        Vector3 offset = ShakeOffset(*waypoints, e);
        // Only the offset is rounded, so a start of 0.5 with an offset of 1.7 gives 2.5, and
        // offsets under half a unit vanish.
        return snapping ? glm::round(offset) : offset;
      },
      GetLocalPosition, SetLocalPosition);
}

Tween ShakePosition(Transform& target, float duration, float strength, int vibrato,
                    float randomness, bool snapping, bool fadeOut) {
  return ShakePosition(target, duration, Vector3(strength, strength, 0), vibrato, randomness,
                       snapping, fadeOut);
}

Tween ToFloat(Object& owner, std::function<float()> getter, std::function<void(float)> setter,
              float end, float duration) {
  auto core = NewCore("To", owner, duration);
  auto range = std::make_shared<std::pair<float, float>>(0.0f, end);
  // The getter runs once, as the tween begins, so changes made during a delay count. If it throws,
  // the core logs the error and kills the tween before the setter is called.
  core->begin = [range, getter](bool relative) {
    range->first = getter();
    if (relative) range->second += range->first;
  };
  core->apply = [range, setter](float e) { setter(Lerp(range->first, range->second, e)); };
  return Start(std::move(core));
}

Tween ToInt(Object& owner, std::function<int()> getter, std::function<void(int)> setter, int end,
            float duration) {
  auto core = NewCore("To", owner, duration);
  // The range is held in double because float cannot represent every int above 16777216, and the
  // last step must hand over exactly `end`.
  auto range = std::make_shared<std::pair<double, double>>(0.0, end);
  core->begin = [range, getter](bool relative) {
    range->first = getter();
    if (relative) range->second += range->first;
  };
  core->apply = [range, setter](float e) {
    // Rounds halves away from zero: from 0 to 5, progress 0.5 gives 2.5 and sets 3. An ease that
    // overshoots can pass values beyond `end`.
    setter(static_cast<int>(std::lround(Lerp(range->first, range->second, e))));
  };
  return Start(std::move(core));
}

Tween DelayedCall(Object& owner, float delay, std::function<void()> action, bool realTime) {
  // The wait is the tween's playing time, so IsPlaying and ElapsedPercentage follow it.
  auto core = NewCore("DelayedCall", owner, delay);
  core->ease = Ease::Linear;
  core->realTime = realTime;
  // With no begin or apply, the core just counts time and runs this once at its end. Looping
  // therefore lengthens the wait: 3 loops of 2 seconds call the action once, after 6 seconds.
  // Killing the tween with `complete` runs it early.
  core->finish = std::move(action);
  return Start(std::move(core));
}

int KillAll(Object& owner, bool complete) {
  Engine* engine = EngineOf(ObjectOf(owner));
  if (!engine) return 0;
  TweenSystem* system = engine->FindService<TweenSystem>();
  // Without a TweenSystem no tween has been started, so the count is 0. `owner` is passed on as
  // given: a component matches just the tweens aimed at it, while a game object matches those it
  // owns, including ones aimed at its components.
  return system ? system->KillAll(owner, complete) : 0;
}

}  // namespace lancers::Tweens
