#pragma once
#include <functional>
#include <memory>

#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"

namespace lancers {

class GameObject;
class TweenCore;

// A handle to one running tween or delayed call, made by the Tweens:: functions. Cheap to copy and
// safe to keep after the tween has ended: every call on a dead or empty handle does nothing and
// every query answers false / 0. The setters return the handle so they chain:
//   Tweens::MoveY(transform(), 55, 1).SetEase(Ease::InQuad).OnComplete([this] { Land(); });
// Options are read when the tween starts (after its delay), so set them in the same frame.
class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}

  Tween& SetEase(Ease ease);  // default OutQuad (Linear for punch and shake)
  Tween& SetDelay(float seconds);
  // True: run on real time (on while timeScale is 0); false: on game time. Tweens default to game
  // time, delayed calls to real time.
  Tween& SetUpdate(bool realTime);
  // `loops` < 0 repeats until killed; 0 and 1 both play once.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // The end value is taken as an offset from the start value.
  Tween& SetRelative(bool relative = true);
  // The tween dies with this object instead of (as well as, when it has a target) the target's.
  Tween& SetOwner(GameObject& owner);
  Tween& OnUpdate(std::function<void()> callback);
  Tween& OnComplete(std::function<void()> callback);

  // Stops the tween where it is; with `complete` it first jumps to the end and fires OnUpdate and
  // OnComplete (unless its owner is gone).
  void Kill(bool complete = false);

  // Not yet finished or killed, and its owner and target are alive (also while in its delay).
  bool IsActive() const;
  // Active and past its delay.
  bool IsPlaying() const;
  float ElapsedPercentage() const;
  bool operator==(const Tween& other) const { return core_ == other.core_; }

 private:
  std::shared_ptr<TweenCore> core_;
};

}  // namespace lancers
