/*
 * Covers effect data that has to survive a trip: through the scene writer and back, through
 * cloning, and through a moving emitter in local or world space.
 */
#include <gtest/gtest.h>

#include "platform/core/ObjectCloner.h"
#include "platform/core/SceneWriter.h"
#include "platform/core/Transform.h"
#include "tests/platform/fx/FxTestTypes.h"

namespace lancers::test {
namespace {

const char* kEffects = R"({"name": "Fx", "objects": [{"name": "P", "components": [
    {"type": "ParticleSystem", "emitAxis": "Fan", "simulationSpace": "World",
     "bursts": [{"time": 0.5, "count": 3}]},
    {"type": "Animator", "defaultClip": "Show", "clips": [{"name": "Show", "duration": 0.5,
     "alpha": [{"time": 0, "value": 0}, {"time": 0.5, "value": 1}]}]}]}]})";

TEST(FxSceneData, EffectsDumpAndLoadBackTheSame) {
  FxEngine t;
  ASSERT_EQ(t.LoadJson(kEffects), "");
  // The scene is written from live objects, so this text holds what the loader really stored.
  std::string first = SceneWriter::Dump(SceneWriter::WriteScene(t.engine.activeScene(), nullptr));
  FxEngine t2;
  ASSERT_EQ(t2.LoadJson(first), "");
  std::string second = SceneWriter::Dump(SceneWriter::WriteScene(t2.engine.activeScene(), nullptr));
  // Equal dumps alone would miss a field the writer drops both times, so two values are also read
  // from the reloaded objects.
  EXPECT_EQ(first, second);
  EXPECT_EQ(t2.Get<ParticleSystem>("P").emitAxis, ParticleEmitAxis::Fan);
  EXPECT_EQ(t2.Get<Animator>("P").clips.at(0).alpha.at(1).value, 1);
}

TEST(FxSceneData, ClonesCarryClipsAndBursts) {
  FxEngine t;
  ASSERT_EQ(t.LoadJson(kEffects), "");
  GameObject* copy = Instantiate(t.Object("P"));
  auto* ps = copy->GetComponent<ParticleSystem>();
  auto* animator = copy->GetComponent<Animator>();
  ASSERT_EQ(ps->bursts.size(), 1u);
  EXPECT_EQ(ps->bursts[0].count, 3);
  ASSERT_EQ(animator->clips.size(), 1u);
  EXPECT_EQ(animator->clips[0].name, "Show");
  // No frame has run since the copy was made, so the default clip must start as part of cloning.
  EXPECT_TRUE(animator->isPlaying());
}

TEST(FxSceneData, WorldParticlesStayBehindAndLocalOnesFollow) {
  struct Case {
    const char* space;
    float expectedX;
  } cases[] = {{"World", 0}, {"Local", 5}};
  for (const auto& c : cases) {
    FxEngine t;
    ASSERT_EQ(t.LoadOne("ParticleSystem", std::string(R"("emissionRate": 0, "startSpeed": 0,
        "bursts": [{"count": 1}], "simulationSpace": ")") +
                                              c.space + "\""),
              "");
    t.Frames(1);
    // The particle was born at x 0 in the frame before. A world one stays there, while a local one
    // is carried along to 5.
    t.Object("P").transform().SetPosition({5, 0, 0});
    t.Frames(1);
    auto& ps = t.Get<ParticleSystem>("P");
    ASSERT_EQ(ps.particleCount(), 1);
    EXPECT_NEAR(ps.WorldPosition(ps.particles()[0]).x, c.expectedX, 1e-5) << c.space;
  }
}

// At 600 a second, a frame of 1/60 s emits 10 particles. They must be spread over the move from 0
// to 1 and not piled up at its end: the first at 0.1, the tenth at 1.
TEST(FxSceneData, AMovingWorldEmitterLeavesATrail) {
  FxEngine t;
  ASSERT_EQ(t.LoadOne("ParticleSystem", R"("emissionRate": 600, "startSpeed": 0,
      "simulationSpace": "World")"),
            "");
  auto& ps = t.Get<ParticleSystem>("P");
  t.Frames(1);
  int before = ps.particleCount();
  t.Object("P").transform().SetPosition({1, 0, 0});
  t.Frames(1);
  ASSERT_EQ(ps.particleCount(), before + 10);
  // New particles are expected after the old ones in the list, so they start at index before.
  for (int i = 0; i < 10; ++i)  // evenly along the path the emitter took in the frame
    EXPECT_NEAR(ps.particles()[before + i].position.x, 0.1f * (i + 1), 1e-4);
}

}  // namespace
}  // namespace lancers::test
