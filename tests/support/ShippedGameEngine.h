#pragma once
#include <filesystem>
#include <string>

#include "app/RegisterTypes.h"
#include "platform/core/Engine.h"
#include "tests/support/TempDir.h"

namespace lancers::testing {

// A headless engine on the shipped assets with every game type registered and a data folder of
// its own, for tests that play the real match scene.
struct ShippedGameEngine {
  TempDir dir;
  Engine engine;

  ShippedGameEngine() : engine(Options(dir.File("data"))) { RegisterAllTypes(engine.registry()); }
  static EngineOptions Options(const std::string& data) {
    std::filesystem::create_directories(data);
    EngineOptions o;
    o.dataDir = data;
    return o;
  }
  // Whole frames of 1/60 s, as many as make up `s`.
  void Seconds(float s) {
    for (int i = 0; i < int(s * 60 + 0.5f); ++i) engine.Frame(1.0f / 60);
  }
};

}  // namespace lancers::testing
