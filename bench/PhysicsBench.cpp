// Physics through the components against raw Box2D stepping the same world: 100 box bodies in
// ten welded chains joined into one ring of 100 welds, lying on a floor and shaken sideways so
// their 100 floor contacts stay awake. Three layouts of the same bodies:
//   Root      - every body at the scene root;
//   Nested    - every body two levels down (cart → chain → link), as a cart's pieces are;
//   Receivers - at the root, each body with a behaviour that receives its collisions; every
//               kHopPeriod steps the next chain hops, so its floor touches begin again while
//               the rest of the ring rests, as a fight has a few hits among many resting parts.
// Each layout has its own raw Box2D pair so the two run interleaved in the same run
// (--benchmark_enable_random_interleaving=true). StepGame/StepRaw are kept out of line so
// callgrind can count instructions per step: --toggle-collect='*StepGame*' or '*StepRaw*',
// divided by the "calls" counter (every timed step this process made; warm-ups are not).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <string>
#include <vector>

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
// Where the nested layout puts the cart and its chains; the links keep their world places.
constexpr float kCartX = -20.0f;
constexpr float kCartY = 0.25f;
constexpr int kHopPeriod = 5;
constexpr float kHopImpulse = 2.0f;

enum class Layout { Root, Nested, Receivers };

float LinkX(int chain, int link) {
  return -27.0f + chain * kChainGap + link * kLinkGap;
}
constexpr float kLinkY = kLinkHeight * 0.5f;

// The sideways shake on the first link of every chain at step n.
// Steps made by this process, for dividing callgrind's totals.
long stepCalls = 0;

float Shake(long n) {
  return 40.0f * std::sin(static_cast<float>(n) * 0.15f);
}

// Counts the touches its body begins, as a game's hit feedback would.
class HitCounter : public Behaviour {
 public:
  static inline long hits = 0;
  void OnCollisionEnter2D(const Collision2D&) override { ++hits; }
};

std::string LinkObject(Layout layout, int c, int l, Vector2 at) {
  // Each link welds to the one before; the first of a chain to the last of the previous chain,
  // closing the ring: 100 welds.
  int pc = l > 0 ? c : (c + kChains - 1) % kChains;
  int pl = l > 0 ? l - 1 : kLinks - 1;
  std::string previous = layout == Layout::Nested ? fmt::format("Cart/Chain{}/C{}L{}", pc, pc, pl)
                                                  : fmt::format("C{}L{}", pc, pl);
  std::string receiver = layout == Layout::Receivers ? R"(, {"type": "HitCounter"})" : "";
  return fmt::format(
      R"({{"name": "C{}L{}", "position": [{}, {}, 0], "components": [
        {{"type": "Rigidbody2D"}}, {{"type": "BoxCollider2D", "size": [{}, {}]}},
        {{"type": "FixedJoint2D", "connectedBody": "{}"}}{}]}})",
      c, l, at.x, at.y, kLinkWidth, kLinkHeight, previous, receiver);
}

std::string BenchScene(Layout layout) {
  std::string objects = R"({"name": "Floor", "position": [0, -0.5, 0], "components": [
      {"type": "BoxCollider2D", "size": [200, 1]}]})";
  if (layout == Layout::Nested) {
    std::string chains;
    for (int c = 0; c < kChains; ++c) {
      float chainX = LinkX(c, 0) - kCartX;
      std::string links;
      for (int l = 0; l < kLinks; ++l) {
        if (l > 0) links += ", ";
        links += LinkObject(layout, c, l, {LinkX(c, l) - kCartX - chainX, kLinkY - kCartY});
      }
      if (c > 0) chains += ", ";
      chains += fmt::format(R"({{"name": "Chain{}", "position": [{}, 0, 0], "children": [{}]}})", c,
                            chainX, links);
    }
    objects += fmt::format(R"(, {{"name": "Cart", "position": [{}, {}, 0], "children": [{}]}})",
                           kCartX, kCartY, chains);
  } else {
    for (int c = 0; c < kChains; ++c)
      for (int l = 0; l < kLinks; ++l)
        objects += ", " + LinkObject(layout, c, l, {LinkX(c, l), kLinkY});
  }
  return R"({"objects": [)" + objects + "]}";
}

// The chain that hops at step n, or -1.
int Hopping(Layout layout, long n) {
  if (layout != Layout::Receivers || n % kHopPeriod != 0) return -1;
  return static_cast<int>((n / kHopPeriod) % kChains);
}

struct GameWorld {
  Engine engine;
  Layout layout = Layout::Root;
  std::vector<Rigidbody2D*> bodies;
  std::vector<Rigidbody2D*> shaken;
  long n = 0;
};

void AdvanceGame(GameWorld& w) {
  for (Rigidbody2D* body : w.shaken) body->AddForce({Shake(w.n), 0});
  if (int chain = Hopping(w.layout, w.n); chain >= 0)
    for (int l = 0; l < kLinks; ++l)
      w.bodies[chain * kLinks + l]->AddForce({0, kHopImpulse}, ForceMode2D::Impulse);
  w.engine.Frame(kStep);
  ++w.n;
}

[[gnu::noinline]] void StepGame(GameWorld& w) {
  AdvanceGame(w);
  benchmark::ClobberMemory();  // no tail call, so callgrind sees where the step ends
  ++stepCalls;
}

void BM_PhysicsComponents(benchmark::State& state, Layout layout) {
  Log::SetStderrEnabled(false);
  GameWorld w;
  w.layout = layout;
  RegisterPhysicsTypes(w.engine.registry());
  w.engine.registry().Register<HitCounter>("HitCounter");
  auto error = w.engine.scenes().LoadSceneFromJson(Json::parse(BenchScene(layout)), "bench.json");
  if (error) {
    state.SkipWithError(error->c_str());
    return;
  }
  for (int c = 0; c < kChains; ++c) {
    for (int l = 0; l < kLinks; ++l) {
      std::string path = layout == Layout::Nested ? fmt::format("Cart/Chain{}/C{}L{}", c, c, l)
                                                  : fmt::format("C{}L{}", c, l);
      w.bodies.push_back(w.engine.activeScene().FindByPath(path)->GetComponent<Rigidbody2D>());
      if (l == 0) w.shaken.push_back(w.bodies.back());
    }
  }
  for (int i = 0; i < kWarmUpSteps; ++i) AdvanceGame(w);
  HitCounter::hits = 0;
  for (auto _ : state) StepGame(w);
  state.counters["awake"] = w.shaken.front()->IsAwake() ? 1 : 0;
  state.counters["calls"] = static_cast<double>(stepCalls);
  state.counters["hits/step"] =
      benchmark::Counter(static_cast<double>(HitCounter::hits), benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(BM_PhysicsComponents, Root, Layout::Root)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PhysicsComponents, Nested, Layout::Nested)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PhysicsComponents, Receivers, Layout::Receivers)
    ->Unit(benchmark::kMicrosecond);

struct RawWorld {
  b2World world{b2Vec2(0.0f, -9.81f)};
  Layout layout = Layout::Root;
  b2Body* bodies[kChains][kLinks] = {};
  long n = 0;
};

void AdvanceRaw(RawWorld& w) {
  for (int c = 0; c < kChains; ++c) w.bodies[c][0]->ApplyForceToCenter(b2Vec2(Shake(w.n), 0), true);
  if (int chain = Hopping(w.layout, w.n); chain >= 0)
    for (b2Body* body : w.bodies[chain])
      body->ApplyLinearImpulseToCenter(b2Vec2(0, kHopImpulse), true);
  w.world.Step(kStep, 8, 3);
  ++w.n;
}

[[gnu::noinline]] void StepRaw(RawWorld& w) {
  AdvanceRaw(w);
  benchmark::ClobberMemory();
  ++stepCalls;
}

// The same bodies, shapes, welds and pushes for every layout: hierarchy and receivers are the
// game side's business.
void BM_PhysicsRawBox2D(benchmark::State& state, Layout layout) {
  RawWorld w;
  w.layout = layout;
  b2World& world = w.world;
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
      w.bodies[c][l] = body;
    }
  }
  for (int c = 0; c < kChains; ++c) {
    for (int l = 0; l < kLinks; ++l) {
      b2Body* previous =
          l > 0 ? w.bodies[c][l - 1] : w.bodies[(c + kChains - 1) % kChains][kLinks - 1];
      b2WeldJointDef weld;
      weld.Initialize(previous, w.bodies[c][l], w.bodies[c][l]->GetPosition());
      world.CreateJoint(&weld);
    }
  }
  for (int i = 0; i < kWarmUpSteps; ++i) AdvanceRaw(w);
  for (auto _ : state) StepRaw(w);
  state.counters["awake"] = w.bodies[0][0]->IsAwake() ? 1 : 0;
  state.counters["calls"] = static_cast<double>(stepCalls);
}
BENCHMARK_CAPTURE(BM_PhysicsRawBox2D, Root, Layout::Root)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PhysicsRawBox2D, Nested, Layout::Nested)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PhysicsRawBox2D, Receivers, Layout::Receivers)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lancers
