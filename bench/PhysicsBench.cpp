// Physics through the components against raw Box2D stepping the same world: 100 box bodies in
// ten welded chains joined into one ring of 100 welds, lying on a floor and shaken sideways so
// their 100 floor contacts stay awake.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/RegisterPhysicsTypes.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/system/Log.h"

namespace lancers {
namespace {

constexpr int kChains = 10;
constexpr int kLinks = 10;
constexpr float kLinkGap = 0.5f;
constexpr float kChainGap = 5.5f;
constexpr float kLinkWidth = 0.45f;
constexpr float kLinkHeight = 0.2f;
constexpr float kStep = 0.02f;
constexpr int kWarmUpSteps = 50;

float LinkX(int chain, int link) {
  return -27.0f + chain * kChainGap + link * kLinkGap;
}
constexpr float kLinkY = kLinkHeight * 0.5f;

// The sideways shake on the first link of every chain at step n.
float Shake(long n) {
  return 40.0f * std::sin(static_cast<float>(n) * 0.15f);
}

std::string BenchScene() {
  std::string objects = R"({"name": "Floor", "position": [0, -0.5, 0], "components": [
      {"type": "BoxCollider2D", "size": [200, 1]}]})";
  for (int c = 0; c < kChains; ++c) {
    for (int l = 0; l < kLinks; ++l) {
      // Each link welds to the one before; the first of a chain to the last of the previous
      // chain, closing the ring: 100 welds.
      std::string previous = l > 0 ? fmt::format("C{}L{}", c, l - 1)
                                   : fmt::format("C{}L{}", (c + kChains - 1) % kChains, kLinks - 1);
      objects += fmt::format(
          R"(, {{"name": "C{}L{}", "position": [{}, {}, 0], "components": [
            {{"type": "Rigidbody2D"}}, {{"type": "BoxCollider2D", "size": [{}, {}]}},
            {{"type": "FixedJoint2D", "connectedBody": "{}"}}]}})",
          c, l, LinkX(c, l), kLinkY, kLinkWidth, kLinkHeight, previous);
    }
  }
  return R"({"objects": [)" + objects + "]}";
}

void BM_PhysicsComponents100Welded(benchmark::State& state) {
  Log::SetStderrEnabled(false);
  Engine engine;
  RegisterPhysicsTypes(engine.registry());
  auto error = engine.scenes().LoadSceneFromJson(Json::parse(BenchScene()), "bench.json");
  if (error) {
    state.SkipWithError(error->c_str());
    return;
  }
  std::vector<Rigidbody2D*> shaken;
  for (int c = 0; c < kChains; ++c)
    shaken.push_back(
        engine.activeScene().FindByName(fmt::format("C{}L0", c))->GetComponent<Rigidbody2D>());
  long n = 0;
  auto step = [&] {
    for (Rigidbody2D* body : shaken) body->AddForce({Shake(n), 0});
    engine.Frame(kStep);
    ++n;
  };
  for (int i = 0; i < kWarmUpSteps; ++i) step();
  for (auto _ : state) step();
  state.counters["awake"] = shaken.front()->IsAwake() ? 1 : 0;
}
BENCHMARK(BM_PhysicsComponents100Welded)->Unit(benchmark::kMicrosecond);

void BM_PhysicsRawBox2D100Welded(benchmark::State& state) {
  b2World world(b2Vec2(0.0f, -9.81f));
  world.SetContinuousPhysics(false);
  b2BodyDef floorDef;
  floorDef.position.Set(0.0f, -0.5f);
  b2Body* floor = world.CreateBody(&floorDef);
  b2PolygonShape floorShape;
  floorShape.SetAsBox(100.0f, 0.5f);
  b2FixtureDef floorFixture;
  floorFixture.shape = &floorShape;
  floorFixture.friction = 0.4f;
  floor->CreateFixture(&floorFixture);

  b2Body* bodies[kChains][kLinks];
  b2PolygonShape linkShape;
  linkShape.SetAsBox(kLinkWidth * 0.5f, kLinkHeight * 0.5f);
  for (int c = 0; c < kChains; ++c) {
    for (int l = 0; l < kLinks; ++l) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position.Set(LinkX(c, l), kLinkY);
      def.angularDamping = 0.05f;
      b2Body* body = world.CreateBody(&def);
      b2FixtureDef fixture;
      fixture.shape = &linkShape;
      fixture.density = 1.0f / (kLinkWidth * kLinkHeight);  // mass 1, as the components give
      fixture.friction = 0.4f;
      body->CreateFixture(&fixture);
      bodies[c][l] = body;
    }
  }
  for (int c = 0; c < kChains; ++c) {
    for (int l = 0; l < kLinks; ++l) {
      b2Body* previous = l > 0 ? bodies[c][l - 1] : bodies[(c + kChains - 1) % kChains][kLinks - 1];
      b2WeldJointDef weld;
      weld.Initialize(previous, bodies[c][l], bodies[c][l]->GetPosition());
      world.CreateJoint(&weld);
    }
  }
  long n = 0;
  auto step = [&] {
    for (int c = 0; c < kChains; ++c) bodies[c][0]->ApplyForceToCenter(b2Vec2(Shake(n), 0), true);
    world.Step(kStep, 8, 3);
    ++n;
  };
  for (int i = 0; i < kWarmUpSteps; ++i) step();
  for (auto _ : state) step();
  state.counters["awake"] = bodies[0][0]->IsAwake() ? 1 : 0;
}
BENCHMARK(BM_PhysicsRawBox2D100Welded)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lancers
