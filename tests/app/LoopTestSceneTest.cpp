/*
 * Plays the LoopTest scene frame by frame and checks that its heart swells once and comes back to
 * rest.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/RegisterTypes.h"
#include "app/demo/Pulser.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"

namespace lancers {
namespace {

TEST(TweenLoopScene, PulserPunchesOncePerSecondAndSettlesBack) {
  Engine engine;
  RegisterAllTypes(engine.registry());
  auto error = engine.scenes().LoadSceneNow("LoopTest");
  ASSERT_FALSE(error) << *error;
  GameObject* heart = engine.activeScene().FindByName("Heart");
  ASSERT_NE(heart, nullptr);
  float widest = 0;
  // At 1/60 s a frame, 88 frames make about 1.47 s: past the first pulse, short of a second one,
  // with time to settle.
  for (int frame = 1; frame <= 88; ++frame) {
    engine.Frame(1.0f / 60);
    widest = std::max(widest, heart->transform().localScale().x);
  }
  EXPECT_EQ(heart->GetComponent<Pulser>()->pulses, 1);
  EXPECT_GT(widest, 1.2f);
  EXPECT_EQ(heart->transform().localScale(), Vector3(1, 1, 1));
}

}  // namespace
}  // namespace lancers
