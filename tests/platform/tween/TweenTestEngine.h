#pragma once
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "tests/support/SceneTestEngine.h"

namespace lancers::test {

// A bare headless engine stepping 1/60 s frames, for driving tweens.
struct TweenEngine : SceneTestEngine {
  explicit TweenEngine(uint64_t seed = 1) : SceneTestEngine(Options(seed)) {}
  static EngineOptions Options(uint64_t seed) {
    EngineOptions o;
    o.seed = seed;
    return o;
  }
  GameObject& Make(const char* name = "Thing") {
    return *engine.activeScene().CreateGameObject(name);
  }
};

}  // namespace lancers::test
