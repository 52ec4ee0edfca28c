// Engine::StartOver: a run begun again on an engine that has played plays as on a new engine.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/system/Prefs.h"
#include "platform/system/Rand.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"
#include "tests/support/TempDir.h"

namespace lancers {
namespace {

std::vector<float> Draws(int n) {
  std::vector<float> out;
  for (int i = 0; i < n; ++i) out.push_back(Rand::Range(0.0f, 1.0f));
  return out;
}

TEST(EngineStartOver, ForgetsTheRunAndKeepsNothingButWhatWasLoaded) {
  testing::TempDir dir;
  ASSERT_TRUE(dir.ok());
  EngineOptions options;
  options.seed = 7;
  options.dataDir = dir.File("a");
  std::vector<float> fresh;
  {
    Engine reference(options);
    fresh = Draws(5);
  }

  Engine engine(options);
  GameObject* kept = engine.activeScene().CreateGameObject("kept");
  DontDestroyOnLoad(*kept);
  engine.activeScene().CreateGameObject("plain");
  bool delayedRan = false;
  Tweens::DelayedCall(*kept, 0.5f, [&] { delayedRan = true; });
  Prefs::SetString("key", "a");
  Draws(3);
  for (int i = 0; i < 10; ++i) engine.Frame(1.0f / 60);
  Time::SetTimeScale(0.5f);
  engine.Quit();

  engine.StartOver(7, dir.File("b"));
  EXPECT_EQ(engine.time().unscaledTime, 0);
  EXPECT_EQ(engine.time().time, 0);
  EXPECT_EQ(engine.time().frameCount, 0);
  EXPECT_EQ(engine.time().timeScale, 1);
  EXPECT_FALSE(engine.quitRequested());
  EXPECT_TRUE(engine.activeScene().roots().empty());
  EXPECT_TRUE(engine.persistentScene().roots().empty());
  EXPECT_EQ(engine.Service<TweenSystem>().count(), 0u);
  // The random source starts from the seed again; the store is the one of the new folder.
  EXPECT_EQ(Draws(5), fresh);
  EXPECT_FALSE(Prefs::HasKey("key"));
  // Objects made after it wake as usual.
  GameObject* again = engine.activeScene().CreateGameObject("again");
  EXPECT_TRUE(again->activeInHierarchy());
  for (int i = 0; i < 60; ++i) engine.Frame(1.0f / 60);
  EXPECT_FALSE(delayedRan);
}

}  // namespace
}  // namespace lancers
