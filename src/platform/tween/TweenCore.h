#pragma once
#include <functional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"

namespace lancers {

// Internal: the shared state behind a Tween handle, stepped by TweenSystem. Game code uses Tween
// and the Tweens:: functions instead.
//
// A kind is up to three closures: `begin` reads the start value once the delay is over, `apply`
// writes the value at an eased progress (0 = start, 1 = end; Back and Elastic eases go past both),
// `finish` runs once at the end before OnComplete (a delayed call's action).
class TweenCore {
 public:
  static constexpr int kInfiniteLoops = -1;

  std::string kind;  // for messages: "Move", "To", "DelayedCall", …
  Ref<GameObject> owner;
  Ref<Object> target;  // set with hasTarget; otherwise only the owner counts
  bool hasTarget = false;
  std::function<void(bool relative)> begin;
  std::function<void(float eased)> apply;
  std::function<void()> finish;
  std::function<void()> onUpdate;
  std::function<void()> onComplete;

  float duration = 0;
  float delay = 0;
  Ease ease = Ease::OutQuad;
  bool realTime = false;
  bool relative = false;
  int loops = 1;
  LoopType loopType = LoopType::Restart;

  // Owner (and target, when there is one) still alive, and neither finished nor killed.
  bool IsLive() const { return !finished_ && !killed_ && TargetsAlive(); }
  bool IsPlaying() const { return IsLive() && begun_; }
  bool finished() const { return finished_; }
  // Ready to be dropped from the system's lists.
  bool IsOver() const { return !IsLive(); }
  bool Involves(const Object& object) const;

  // Advances by `dt` seconds of this tween's clock, applying the value and firing callbacks.
  void Step(double dt);
  // Jumps to the end (of the current loop when looping forever), applies it and fires OnUpdate
  // then OnComplete. Does nothing once over; a dead owner kills it silently instead.
  void Complete();
  void Kill() { killed_ = true; }
  // Drops the closures of a tween that is over, so what they captured (which may include a handle
  // to this very tween) is freed even while handles to it are kept.
  void ReleaseClosures();

  // Progress in [0, 1] of all loops (of the current loop when looping forever).
  float ElapsedPercentage() const;

 private:
  bool TargetsAlive() const;
  bool Begin();
  bool Endless() const { return loops < 0 && duration > 0; }
  float EasedAt(double elapsed) const;
  float EasedAtEnd() const;
  // Runs a piece of game code; a throw is logged with this tween's kind and kills the tween.
  bool Guard(const char* what, const std::function<void()>& fn);
  // Applies `eased`, fires OnUpdate and, when `last`, the finish action and OnComplete.
  void Deliver(float eased, bool last);

  double delayElapsed_ = 0;
  double elapsed_ = 0;  // playing time since the delay ended
  bool begun_ = false;
  bool finished_ = false;
  bool killed_ = false;
};

}  // namespace lancers
