#include "platform/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/system/Log.h"

namespace lancers {
namespace {

// Frame steps summed in floating point land a hair short of a duration (sixty steps of 1/60 s
// are not exactly 1 s); without this a tween would end one frame late.
constexpr double kEndTolerance = 1e-6;

}  // namespace

bool TweenCore::TargetsAlive() const {
  if (!owner) return false;
  // A target that was given and has since been destroyed ends the tween as well.
  return !hasTarget || static_cast<bool>(target);
}

bool TweenCore::Involves(const Object& object) const {
  return owner.get() == &object || target.get() == &object;
}

bool TweenCore::Guard(const char* what, const std::function<void()>& fn) {
  if (!fn) return true;
  try {
    fn();
    return true;
  } catch (const std::exception& e) {
    Log::EngineError(kind + " tween: " + what + " threw (" + e.what() + "); tween killed");
  } catch (...) {
    Log::EngineError(kind + " tween: " + what + " threw; tween killed");
  }
  killed_ = true;
  return false;
}

bool TweenCore::Begin() {
  begun_ = true;
  if (!begin) return true;
  return Guard("start", [this] { begin(relative); }) && TargetsAlive();
}

float TweenCore::EasedAt(double elapsed) const {
  if (!(duration > 0)) return 1.0f;
  const double loopIndex = std::floor(elapsed / duration);
  const double local = elapsed - loopIndex * duration;
  float t = static_cast<float>(local / duration);
  if (loopType == LoopType::Yoyo && std::fmod(loopIndex, 2.0) == 1.0) t = 1.0f - t;
  return Evaluate(ease, t);
}

float TweenCore::EasedAtEnd() const {
  if (loopType == LoopType::Yoyo && loops > 0 && loops % 2 == 0) return 0.0f;
  if (loopType == LoopType::Yoyo && Endless()) {
    const double loopIndex = std::floor(elapsed_ / duration);
    return std::fmod(loopIndex, 2.0) == 1.0 ? 0.0f : 1.0f;
  }
  return 1.0f;
}

void TweenCore::Deliver(float eased, bool last) {
  if (apply && !Guard("update", [&] { apply(eased); })) return;
  if (!TargetsAlive() || killed_) return;
  if (!Guard("OnUpdate", onUpdate) || !TargetsAlive()) return;
  if (!last) return;
  finished_ = true;
  if (!Guard("action", finish) || !TargetsAlive()) return;
  Guard("OnComplete", onComplete);
}

void TweenCore::Step(double dt) {
  if (IsOver()) return;
  if (!begun_) {
    delayElapsed_ += dt;
    if (delayElapsed_ + kEndTolerance < delay) return;
    // The part of this step past the delay already counts as playing time.
    dt = std::max(0.0, delayElapsed_ - delay);
    if (!Begin()) return;
  }
  elapsed_ += dt;
  const bool last =
      !Endless() && elapsed_ + kEndTolerance >= static_cast<double>(duration) * std::max(1, loops);
  Deliver(last ? EasedAtEnd() : EasedAt(elapsed_), last);
}

void TweenCore::Complete() {
  if (IsOver()) return;
  if (!begun_ && !Begin()) return;
  Deliver(EasedAtEnd(), true);
}

void TweenCore::ReleaseClosures() {
  begin = nullptr;
  apply = nullptr;
  finish = nullptr;
  onUpdate = nullptr;
  onComplete = nullptr;
}

float TweenCore::ElapsedPercentage() const {
  if (finished_) return 1.0f;
  if (!(duration > 0)) return 0.0f;
  if (Endless()) return static_cast<float>(std::fmod(elapsed_, duration) / duration);
  return static_cast<float>(
      std::min(1.0, elapsed_ / (static_cast<double>(duration) * std::max(1, loops))));
}

}  // namespace lancers
