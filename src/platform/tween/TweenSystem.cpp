#include "platform/tween/TweenSystem.h"

#include <algorithm>

#include "platform/tween/TweenCore.h"

namespace lancers {

TweenSystem::TweenSystem(Engine& engine) : engine_(engine) {
  engine.AddPhaseHook(FramePhase::AfterUpdate, [this] {
    const TimeState& t = engine_.time();
    Step(t.deltaTime, t.unscaledDeltaTime);
  });
}

Tween TweenSystem::Add(std::shared_ptr<TweenCore> core) {
  tweens_.push_back({core, engine_.time().frameCount, true});
  return Tween(std::move(core));
}

int TweenSystem::KillAll(const Object& owner, bool complete) {
  int killed = 0;
  // By index: completing a tween runs game code, which may start new tweens.
  for (size_t i = 0; i < tweens_.size(); ++i) {
    std::shared_ptr<TweenCore> core = tweens_[i].core;
    if (core->IsOver() || !core->Involves(owner)) continue;
    if (complete) core->Complete();
    core->Kill();
    ++killed;
  }
  return killed;
}

void TweenSystem::StartOver() {
  for (Entry& entry : tweens_) entry.core->Kill();
  tweens_.clear();
}

void TweenSystem::Step(double gameDt, double realDt) {
  for (size_t i = 0; i < tweens_.size(); ++i) {
    std::shared_ptr<TweenCore> core = tweens_[i].core;
    // Started in this frame's own time: none of this frame's step is its time yet.
    const bool sameFrame = tweens_[i].fresh && tweens_[i].bornFrame == engine_.time().frameCount;
    tweens_[i].fresh = false;
    core->Step(sameFrame ? 0.0 : (core->realTime ? realDt : gameDt));
  }
  std::erase_if(tweens_, [](const Entry& e) {
    if (!e.core->IsOver()) return false;
    e.core->ReleaseClosures();
    return true;
  });
}

}  // namespace lancers
