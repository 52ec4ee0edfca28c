/*
 * Checks how particle effects follow the objects they hang from: a turned child, a mirrored
 * parent, play and stop passed down the tree, and the box around live particles. Scenes are loaded
 * from JSON text, run for a set number of frames and then read back. Drift is measured from a
 * particle's place after its first frame, so where the object stands and how far the particle
 * moved on birth drop out of the result.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Transform.h"
#include "tests/platform/fx/FxTestTypes.h"

namespace lancers::test {
namespace {

// A wheel with its smoke as a child, as the cart templates carry it: the effect faces along
// its forward axis, yawed so that forward points down +x.
const char* kWheel = R"({"objects": [{"name": "Wheel", "position": [5, 0, 0], "children": [
    {"name": "SmokeWheels", "rotation": [0, 90, 0], "components": [
      {"type": "ParticleSystem", "playOnAwake": false, "emitAxis": "Forward",
       "spreadAngle": 0, "startSpeed": 2, "startLifetime": 10, "emissionRate": 0,
       "bursts": [{"count": 1}], "simulationSpace": "World"}],
     "children": [{"name": "Sparks", "components": [
      {"type": "ParticleSystem", "playOnAwake": false, "emissionRate": 0,
       "bursts": [{"count": 3}]}]}]}]}]})";

// Where the first smoke particle has gone after half a second.
float SmokeDriftX(bool turned) {
  FxEngine t;
  EXPECT_EQ(t.LoadJson(kWheel), "");
  Transform* child = t.Object("Wheel").transform().Find("SmokeWheels");
  EXPECT_NE(child, nullptr);
  auto* smoke = child->gameObject().GetComponent<ParticleSystem>();
  // The turn comes before Play, so the particle is already emitted along the new direction.
  if (turned) child->Rotate({0, 180, 0});  // about its own up axis
  smoke->Play();
  // One frame lets the burst fire; particles()[0] may not be read before that.
  t.Frames(1);
  EXPECT_EQ(smoke->particleCount(), 1);
  const float start = smoke->WorldPosition(smoke->particles()[0]).x;
  // Half a second at startSpeed 2 is one unit, so the result is 1 for the plain wheel and -1 for
  // the turned one.
  t.Frames(30);
  return smoke->WorldPosition(smoke->particles()[0]).x - start;
}

TEST(FxEffects, ATurnAboutTheUpAxisSendsTheSmokeTheOtherWay) {
  EXPECT_NEAR(SmokeDriftX(false), 1, 1e-4);
  EXPECT_NEAR(SmokeDriftX(true), -1, 1e-4);
}

// The cart's x scale is 1 or -1, and the yawed smoke faces down +x. A scale of -1 must send it
// down -x, so the expected drift is the scale itself, whether particles are simulated in local or
// world space.
TEST(FxEffects, AMirroredCartMirrorsItsEffectsInEitherSpace) {
  for (const char* space : {"Local", "World"}) {
    for (float mirror : {1.0f, -1.0f}) {
      SCOPED_TRACE(std::string(space) + (mirror < 0 ? " mirrored" : " plain"));
      FxEngine t;
      ASSERT_EQ(t.LoadJson(std::string(R"({"objects": [{"name": "Cart", "scale": [)") +
                           std::to_string(mirror) + R"(, 1, 1], "children": [
          {"name": "Smoke", "rotation": [0, 90, 0], "components": [
            {"type": "ParticleSystem", "emitAxis": "Forward", "spreadAngle": 0,
             "startSpeed": 2, "startLifetime": 10, "emissionRate": 0,
             "bursts": [{"count": 1}], "simulationSpace": ")" +
                           space + R"("}]}]}]})"),
                "");
      auto& smoke = t.Get<ParticleSystem>("Cart/Smoke");
      t.Frames(1);
      ASSERT_EQ(smoke.particleCount(), 1);
      const float start = smoke.WorldPosition(smoke.particles()[0]).x;
      t.Frames(30);
      EXPECT_NEAR(smoke.WorldPosition(smoke.particles()[0]).x - start, mirror, 1e-4);
    }
  }
}

// Only the smoke is told to play and stop; the sparks below it must follow without a call of their
// own.
TEST(FxEffects, PlayAndStopFoundByNameReachTheChildEffects) {
  FxEngine t;
  ASSERT_EQ(t.LoadJson(kWheel), "");
  auto& smoke = t.Get<ParticleSystem>("Wheel/SmokeWheels");
  auto& sparks = t.Get<ParticleSystem>("Wheel/SmokeWheels/Sparks");
  EXPECT_FALSE(smoke.isPlaying());
  smoke.Play();
  // Read before a frame has run, so Play has to reach the child at once and not on the next
  // update.
  EXPECT_TRUE(sparks.isEmitting());
  t.Frames(1);
  EXPECT_EQ(sparks.particleCount(), 3);
  smoke.Stop();
  EXPECT_FALSE(sparks.isEmitting());
  EXPECT_TRUE(sparks.isPlaying());  // its particles live on after a stop
}

// With no speed the particles stay at (2, 3), and a quad of size 0.5 reaches 0.25 to each side:
// from 1.75 in x and up to 3.25 in y. With no particles the box falls back to the object's
// position.
TEST(FxEffects, BoundsHoldTheLiveParticleQuads) {
  FxEngine t;
  ASSERT_EQ(t.LoadOne("ParticleSystem", R"("playOnAwake": false, "emissionRate": 0,
      "spreadAngle": 0, "startSpeed": 0, "startSize": 0.5, "startLifetime": 10)",
                      R"(, "position": [2, 3, 0])"),
            "");
  auto& ps = t.Get<ParticleSystem>("P");
  EXPECT_EQ(ps.bounds(), Bounds::FromCenterSize({2, 3, 0}));  // none alive yet
  ps.Emit(2);
  const Bounds b = ps.bounds();
  EXPECT_NEAR(b.min().x, 1.75f, 1e-5);
  EXPECT_NEAR(b.max().y, 3.25f, 1e-5);
  ps.Clear();
  EXPECT_EQ(ps.bounds(), Bounds::FromCenterSize({2, 3, 0}));
}

}  // namespace
}  // namespace lancers::test
