/*
 * Forwards calls to the TweenCore that copies of a handle share, so an option set through one copy
 * acts on the same tween as the others. The setters write straight into the core without asking
 * whether it has begun. A new ease or loop count is picked up by the next step, while relative is
 * read just once, when the core begins.
 */
#include "platform/tween/Tween.h"

#include "platform/core/GameObject.h"
#include "platform/tween/TweenCore.h"

namespace lancers {

Tween& Tween::SetEase(Ease ease) {
  if (core_) core_->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (core_) core_->delay = seconds > 0 ? seconds : 0;
  return *this;
}

Tween& Tween::SetUpdate(bool realTime) {
  if (core_) core_->realTime = realTime;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (core_) {
    // The core multiplies its duration by this count, so 0 becomes 1 and any negative, say -5,
    // becomes kInfiniteLoops.
    core_->loops = loops < 0 ? TweenCore::kInfiniteLoops : (loops == 0 ? 1 : loops);
    core_->loopType = type;
  }
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  if (core_) core_->relative = relative;
  return *this;
}

Tween& Tween::SetOwner(GameObject& owner) {
  if (core_) core_->owner = Ref<GameObject>(owner);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (core_) core_->onUpdate = std::move(callback);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (core_) core_->onComplete = std::move(callback);
  return *this;
}

void Tween::Kill(bool complete) {
  if (!core_) return;
  // Complete has to run before Kill, because it returns at once on a core that is already killed.
  if (complete) core_->Complete();
  core_->Kill();
}

bool Tween::IsActive() const {
  return core_ && core_->IsLive();
}

bool Tween::IsPlaying() const {
  return core_ && core_->IsPlaying();
}

float Tween::ElapsedPercentage() const {
  return core_ ? core_->ElapsedPercentage() : 0.0f;
}

}  // namespace lancers
