#pragma once
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Json.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace lancers::test {

// A headless engine for fixture scenes: assets from tests/fixtures/assets, frames of 1/60 s.
// Each module's test engine adds its types and helpers on top.
struct SceneTestEngine {
  Engine engine;

  explicit SceneTestEngine(EngineOptions options = FixtureOptions()) : engine(std::move(options)) {}
  static EngineOptions FixtureOptions() {
    EngineOptions o;
    o.assetDir = std::string(LANCERS_TEST_FIXTURES) + "/assets";
    return o;
  }
  // Builds a scene from JSON text as the file "test.json" and makes it the active scene;
  // returns the load error, or "".
  std::string LoadJson(const std::string& text) {
    auto error = engine.scenes().LoadSceneFromJson(Json::parse(text), "test.json");
    return error ? *error : std::string();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0f / 60);
  }
  GameObject* Find(const std::string& path) { return engine.activeScene().FindByPath(path); }
};

}  // namespace lancers::test
