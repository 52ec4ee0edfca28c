#pragma once
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/tween/Tween.h"

namespace lancers {

class Object;
class TweenCore;

// Steps every live tween and delayed call of one engine, once per frame after the coroutines
// (FramePhase::AfterUpdate): game-time tweens by the scaled frame time, real-time ones by the
// unscaled one. Made on first use with engine.Service<TweenSystem>(); the Tweens:: functions do
// that for you.
//
// A tween counts time from when it was started: one started during a frame's Update first runs
// in that frame's step with no time passed (it reads its start value; a zero-length tween ends
// there, at once); one started later in a frame, or between frames, gets the whole next frame.
// Tweens started by a callback during the step join the same step.
//
// Its frame hook points at it, so it must live as long as the engine: do not replace it with
// Engine::SetService.
class TweenSystem : public EngineService {
 public:
  explicit TweenSystem(Engine& engine);

  Engine& engine() const { return engine_; }
  Tween Add(std::shared_ptr<TweenCore> core);
  // Kills every tween owned by `owner` (or aimed at it); returns how many.
  int KillAll(const Object& owner, bool complete = false);
  // Tweens not yet dropped (some may have died since the last step).
  size_t count() const { return tweens_.size(); }

  void Step(double gameDt, double realDt);
  // A new run: every tween and delayed call is dropped without completing.
  void StartOver() override;

 private:
  struct Entry {
    std::shared_ptr<TweenCore> core;
    long bornFrame = 0;  // the frame it was started in
    bool fresh = true;   // not stepped yet
  };

  Engine& engine_;
  std::vector<Entry> tweens_;
};

}  // namespace lancers
