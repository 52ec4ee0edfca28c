/*
 * Exercises the particle system through its life: bursts, steady emission, stop and clear, hiding,
 * gravity, emission direction, seeded repeats and the draw items it hands out. Nearly all tests
 * load one object named P, step whole frames of 1/60 s and then count or locate particles. Frame
 * counts are chosen to land clearly before or after an event, so a rounding of one frame does not
 * decide a result.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/Transform.h"
#include "platform/render_backend/DrawList.h"
#include "platform/render/RenderContext.h"
#include "tests/platform/fx/FxTestTypes.h"

namespace lancers::test {
namespace {

// Straight up, no randomness in the direction, no steady emission: only what a test asks for.
const std::string kQuiet =
    R"("emissionRate": 0, "spreadAngle": 0, "startSpeed": 0, "startLifetime": 10)";

// The text from kQuiet already sets startLifetime to 10. The same key appended later replaces it,
// so the particles live for 0.5 s.
TEST(FxParticleSystem, BurstEmitsItsCountAndParticlesDieAfterTheirLifetime) {
  FxEngine t;
  ASSERT_EQ(t.LoadOne("ParticleSystem", kQuiet + R"(, "startLifetime": 0.5, "duration": 1,
      "looping": false, "bursts": [{"time": 0, "count": 7}])"),
            "");
  auto& ps = t.Get<ParticleSystem>("P");
  EXPECT_TRUE(ps.isPlaying());  // playOnAwake
  t.Frames(1);
  EXPECT_EQ(ps.particleCount(), 7);
  // That makes 29 frames, or about 0.483 s, just short of the lifetime.
  t.Frames(28);
  EXPECT_EQ(ps.particleCount(), 7);
  t.Frames(4);  // past 0.5 s of age
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_TRUE(ps.isPlaying());  // the one-shot cycle lasts a second
  // 63 frames in all, 1.05 s, take the system past its duration of 1. With looping off and no
  // particle left, playing ends.
  t.Frames(30);
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_FALSE(ps.isEmitting());
}

// Two bursts of 3 fit in the time run, which gives 6 when looping and 3 when not. With a cap of 4
// the second burst can add just one. The lifetime of 10 keeps deaths out of the count.
TEST(FxParticleSystem, BurstsRepeatOnlyWhenLoopingAndMaxParticlesCaps) {
  struct Case {
    bool looping;
    int maxParticles;
    int expected;
  } cases[] = {{true, 100, 6}, {false, 100, 3}, {true, 4, 4}};
  for (const auto& c : cases) {
    FxEngine t;
    ASSERT_EQ(t.LoadOne("ParticleSystem",
                        kQuiet + R"(, "duration": 0.5, "bursts": [{"time": 0.25, "count": 3}],
                        "looping": )" +
                            (c.looping ? "true" : "false") +
                            ", \"maxParticles\": " + std::to_string(c.maxParticles)),
              "");
    t.Frames(66);  // 1.1 s: bursts at 0.25 and 0.75, the third cycle's is still to come
    EXPECT_EQ(t.Get<ParticleSystem>("P").particleCount(), c.expected)
        << "looping " << c.looping << ", max " << c.maxParticles;
  }
}

TEST(FxParticleSystem, StopEndsEmissionAndPlayingEndsWithTheLastParticle) {
  FxEngine t;
  ASSERT_EQ(t.LoadOne("ParticleSystem", R"("emissionRate": 60, "startLifetime": 0.25)"), "");
  auto& ps = t.Get<ParticleSystem>("P");
  // Half a second is twice the lifetime, so births and deaths balance at about 60 * 0.25 = 15
  // particles; the range allows one either way.
  t.Frames(30);
  int live = ps.particleCount();
  EXPECT_GE(live, 14);
  EXPECT_LE(live, 16);

  ps.Stop();
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_FALSE(ps.isEmitting());
  t.Frames(1);
  // After a stop the oldest particles still expire and none replace them, so a single frame lowers
  // the count.
  EXPECT_LT(ps.particleCount(), live);
  // 17 frames since the stop are about 0.283 s, longer than the 0.25 s the youngest particle has
  // to live.
  t.Frames(16);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.isPlaying());

  ps.Play();
  t.Frames(10);
  EXPECT_GT(ps.particleCount(), 0);
  ps.Stop();
  // Clearing a stopped system ends playing at once, with no frame needed to notice that it is
  // empty.
  ps.Clear();
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.isPlaying());
}

TEST(FxParticleSystem, EmitWorksWhenStoppedAndPlayReachesChildren) {
  FxEngine t;
  ASSERT_EQ(t.LoadJson(R"({"objects": [{"name": "P", "components": [{"type": "ParticleSystem",
      "playOnAwake": false, "emissionRate": 0, "bursts": [{"count": 2}]}],
      "children": [{"name": "C", "components": [{"type": "ParticleSystem", "playOnAwake": false,
      "emissionRate": 0, "bursts": [{"count": 5}]}]}]}]})"),
            "");
  auto& parent = t.Get<ParticleSystem>("P");
  auto& child = t.Get<ParticleSystem>("P/C");
  // Frames run here to show that a system with playOnAwake off stays idle by itself.
  t.Frames(2);
  EXPECT_FALSE(parent.isPlaying());
  // Emit adds particles directly and does not start the system. The 3 stay alive and join the
  // burst of 2 after Play, which gives the 5 expected below.
  parent.Emit(3);
  EXPECT_EQ(parent.particleCount(), 3);
  EXPECT_FALSE(parent.isPlaying());

  parent.Play();
  t.Frames(1);
  EXPECT_EQ(parent.particleCount(), 5);
  EXPECT_EQ(child.particleCount(), 5);
}

TEST(FxParticleSystem, HidingClearsAndShowingPlaysAgain) {
  FxEngine t;
  ASSERT_EQ(t.LoadOne("ParticleSystem", kQuiet + R"(, "bursts": [{"count": 4}])"), "");
  auto& ps = t.Get<ParticleSystem>("P");
  t.Frames(1);
  EXPECT_EQ(ps.particleCount(), 4);
  // Hiding drops the particles at once. The count after showing again is 4 and not 8, so the burst
  // fires anew on an empty system.
  t.Object("P").SetActive(false);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.isPlaying());
  t.Object("P").SetActive(true);
  t.Frames(1);
  EXPECT_EQ(ps.particleCount(), 4);
}

// The object is turned by 135 degrees, so in local space gravity has to be brought into the
// object's own axes before it is applied. Otherwise the particle would drift sideways and x would
// leave 3.
TEST(FxParticleSystem, GravityPullsDownTheWorldWhateverTheObjectsTurn) {
  for (const char* space : {"Local", "World"}) {
    FxEngine t;
    ASSERT_EQ(t.LoadOne("ParticleSystem",
                        kQuiet + R"(, "gravityModifier": 1, "bursts": [{"count": 1}],
                        "simulationSpace": ")" +
                            space + "\"",
                        R"(, "position": [3, 4, 0], "rotation": [0, 0, 135])"),
              "");
    auto& ps = t.Get<ParticleSystem>("P");
    t.Frames(61);  // emitted in the first frame, then a second of fall
    ASSERT_EQ(ps.particleCount(), 1);
    Vector3 p = ps.WorldPosition(ps.particles()[0]);
    // Stepped fall: the speed gained each step moves the particle in that step.
    float expectedDrop = 9.81f * (1.0f / 60) * (1.0f / 60) * (60 * 61 / 2);
    EXPECT_NEAR(p.x, 3, 1e-3) << space;
    // The steps sum to 1 + 2 + ... + 60 = 1830, a drop of about 4.987. The smooth formula gives
    // 4.905, which the tolerance of 0.01 would reject.
    EXPECT_NEAR(p.y, 4 - expectedDrop, 1e-2) << space;
  }
}

// Turns are about z, so 90 degrees takes up to -x and -90 takes it to +x. In half a second at
// speed 2 a particle moves one unit, which lets the displacement be compared with the unit
// direction itself.
TEST(FxParticleSystem, RotatingTheObjectTurnsTheEmission) {
  struct Case {
    const char* axis;
    float degrees;
    Vector3 direction;
  } cases[] = {
      {"Up", 0, {0, 1, 0}},    {"Up", 90, {-1, 0, 0}},    {"Up", 180, {0, -1, 0}},
      {"Fan", -90, {1, 0, 0}}, {"Forward", 0, {0, 0, 1}},
  };
  for (const auto& c : cases) {
    for (const char* space : {"Local", "World"}) {
      FxEngine t;
      ASSERT_EQ(t.LoadOne("ParticleSystem",
                          kQuiet + R"(, "startSpeed": 2, "bursts": [{"count": 1}], "emitAxis": ")" +
                              c.axis + R"(", "simulationSpace": ")" + space + "\"",
                          R"(, "rotation": [0, 0, )" + std::to_string(c.degrees) + "]"),
                "");
      auto& ps = t.Get<ParticleSystem>("P");
      t.Frames(1);
      ASSERT_EQ(ps.particleCount(), 1);
      Vector3 start = ps.WorldPosition(ps.particles()[0]);
      t.Frames(30);  // half a second at speed 2
      Vector3 moved = ps.WorldPosition(ps.particles()[0]) - start;
      for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(moved[k], c.direction[k], 1e-4) << c.axis << " " << c.degrees << " " << space;
    }
  }
}

// Flattens the positions and sizes of the live particles into one list and compares runs exactly,
// without a tolerance. The same seed must give the same floats, and another seed must not.
TEST(FxParticleSystem, SeededRunsRepeat) {
  auto run = [](uint64_t seed) {
    FxEngine t(seed);
    EXPECT_EQ(t.LoadOne("ParticleSystem", R"("emissionRate": 30, "spreadAngle": 90,
        "speedVariation": 0.5, "sizeVariation": 0.5, "gravityModifier": 0.3,
        "bursts": [{"count": 5}])"),
              "");
    t.Frames(45);
    std::vector<float> out;
    for (auto& p : t.Get<ParticleSystem>("P").particles()) {
      out.insert(out.end(), {p.position.x, p.position.y, p.position.z, p.size});
    }
    return out;
  };
  auto first = run(7);
  // Four floats per particle, so this asks for more than 20 of them; two empty lists would be
  // equal and prove nothing.
  EXPECT_GT(first.size(), 4u * 20);
  EXPECT_EQ(first, run(7));
  EXPECT_NE(first, run(8));
}

// Hands out no textures; nothing in these tests asks for the camera or a mesh.
class NoDeviceContext : public RenderContext {
 public:
  const Camera& camera() const override { std::abort(); }
  render_backend::MeshId BuiltinMesh(render_backend::BuiltinMeshKind) override { return {}; }
  // A fixed id that a test can recognise in the draw items.
  render_backend::TextureId TextureFor(const Sprite&) override { return {7}; }
};

TEST(FxParticleSystem, DrawsOneQuadPerParticleWithSizeAndColourOverLife) {
  FxEngine t;
  ASSERT_EQ(t.LoadOne("ParticleSystem", kQuiet + R"(, "startLifetime": 1, "startSize": 0.5,
      "endSizeFactor": 3, "startColor": [1, 0.5, 0, 1], "endColor": [1, 1, 1, 0],
      "sortingOrder": 4, "bursts": [{"count": 3}])",
                      R"(, "position": [1, 2, 0])"),
            "");
  auto& ps = t.Get<ParticleSystem>("P");
  t.Frames(31);  // the particles are half a second old
  render_backend::DrawList list;
  NoDeviceContext context;
  ps.CollectDraw(list, context);
  ASSERT_EQ(list.blended.size(), 3u);
  const auto& item = std::get<render_backend::SpriteItem>(list.blended[0]);
  EXPECT_EQ(item.sortingOrder, 4);
  EXPECT_FALSE(item.texture.IsValid());  // no texture: plain colour quads
  EXPECT_NEAR(item.colour.x, 1, 1e-4);
  // Green stays at 0.5, where a blend from startColor to endColor would give 0.75. This fits
  // endColor as a factor that fades in from white: 0.5 * 1 for green and 1 * 0.5 for alpha.
  EXPECT_NEAR(item.colour.y, 0.5, 1e-4);
  EXPECT_NEAR(item.colour.w, 0.5, 1e-4);
  // The first column holds the width: 0.5 * 2 = 1. The last column holds the position, which is
  // still the object's since the speed is zero.
  EXPECT_NEAR(item.model[0][0], 0.5 * 2, 1e-4);  // halfway from 1x to 3x
  EXPECT_NEAR(item.model[3][0], 1, 1e-4);
  EXPECT_NEAR(item.model[3][1], 2, 1e-4);
}

TEST(FxParticleSystem, ATexturedSystemDrawsItsTexture) {
  FxEngine t;
  ASSERT_EQ(t.LoadOne("ParticleSystem", kQuiet + R"(, "texture": "builtin:Circle",
      "bursts": [{"count": 2}])"),
            "");
  t.Frames(1);
  render_backend::DrawList list;
  NoDeviceContext context;
  t.Get<ParticleSystem>("P").CollectDraw(list, context);
  ASSERT_EQ(list.blended.size(), 2u);
  // The 7 comes from NoDeviceContext, so the system must have asked the context for its texture.
  EXPECT_EQ(std::get<render_backend::SpriteItem>(list.blended[1]).texture.value, 7u);
}

}  // namespace
}  // namespace lancers::test
