// Engine core timings: template instantiation, object churn, idle frames, scene activation.
#include <benchmark/benchmark.h>

#include "app/RegisterTypes.h"
#include "app/demo/Spinner.h"
#include "platform/core/Engine.h"
#include "platform/core/ObjectCloner.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Template.h"
#include "platform/system/Log.h"

namespace lancers {
namespace {

// A component that is enabled and registered but overrides no per-frame hook.
class Idle : public Behaviour {
 public:
  int value = 0;
  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.Field("value", &Idle::value);
  }
};

// Built afresh in each benchmark, so the objects one of them leaves in its scene are not there for
// the next. The constructor registers the types before the benchmark touches the scene.
struct BenchEngine {
  Engine engine;
  BenchEngine() {
    Log::SetStderrEnabled(false);
    RegisterAllTypes(engine.registry());
    engine.registry().Register<Idle>("Idle");
  }
};

// Builds a tree of 200 objects: the root, 9 parts, 9 × 21 = 189 leaves and one extra child. Only
// Instantiate is timed; building the tree, cloning it and removing each copy are not.
void BM_Instantiate200ObjectTemplate(benchmark::State& state) {
  BenchEngine b;
  Scene& scene = b.engine.activeScene();
  GameObject* proto = scene.CreateGameObject("Cart");
  proto->AddComponent<Idle>();
  int count = 1;
  for (int i = 0; i < 9; ++i) {
    GameObject* part = scene.CreateGameObject("Part");
    part->AddComponent<Idle>();
    part->transform().SetParent(&proto->transform(), false);
    ++count;
    for (int k = 0; k < 21; ++k) {
      GameObject* leaf = scene.CreateGameObject("Leaf");
      leaf->AddComponent<Spinner>();
      leaf->transform().SetParent(&part->transform(), false);
      ++count;
    }
  }
  GameObject* extra = scene.CreateGameObject("Extra");
  extra->transform().SetParent(&proto->transform(), false);
  ++count;
  // The prototype stays in the scene, switched off, while the template holds a clone of it. The
  // clone's root is switched on again so that the copies start active.
  proto->SetActive(false);
  Template t(ObjectCloner::Clone(*proto));
  t.mutableRoot().SetActive(true);
  for (auto _ : state) {
    GameObject* copy = Instantiate(t);
    benchmark::DoNotOptimize(copy);
    state.PauseTiming();
    // Removes the copy at once, without waiting for a frame, so copies do not pile up in the scene
    // from one pass to the next.
    DestroyImmediate(copy);
    state.ResumeTiming();
  }
  state.counters["objects"] = count;
}
BENCHMARK(BM_Instantiate200ObjectTemplate)->Unit(benchmark::kMicrosecond);

void BM_CreateAndDestroy10000Objects(benchmark::State& state) {
  BenchEngine b;
  for (auto _ : state) {
    Scene& scene = b.engine.activeScene();
    for (int i = 0; i < 10000; ++i) scene.CreateGameObject("Box")->AddComponent<Idle>();
    // Destroy leaves the roots in place while this loop walks them; the frame below removes them,
    // so it belongs to the timed work.
    for (auto& root : scene.roots()) Destroy(root.get());
    b.engine.Frame(1.0f / 60);
  }
}
BENCHMARK(BM_CreateAndDestroy10000Objects)->Unit(benchmark::kMillisecond);

// A component with a per-frame hook that does (almost) nothing: the cost is the loop itself.
class Ticking : public Behaviour {
 public:
  int frames = 0;
  void Update() override { ++frames; }
};

void BM_IdleFrame5000UpdatingComponents(benchmark::State& state) {
  BenchEngine b;
  b.engine.registry().Register<Ticking>("Ticking");
  Scene& scene = b.engine.activeScene();
  for (int i = 0; i < 5000; ++i) scene.CreateGameObject("Ticking")->AddComponent<Ticking>();
  // One untimed frame takes the new components through their start, so the loop times settled
  // frames.
  b.engine.Frame(1.0f / 60);
  for (auto _ : state) b.engine.Frame(1.0f / 60);
}
BENCHMARK(BM_IdleFrame5000UpdatingComponents)->Unit(benchmark::kMicrosecond);

void BM_IdleFrame5000Components(benchmark::State& state) {
  BenchEngine b;
  Scene& scene = b.engine.activeScene();
  for (int i = 0; i < 5000; ++i) scene.CreateGameObject("Idle")->AddComponent<Idle>();
  b.engine.Frame(1.0f / 60);  // Starts, and the idle types leave the phase lists
  for (auto _ : state) b.engine.Frame(1.0f / 60);
}
BENCHMARK(BM_IdleFrame5000Components)->Unit(benchmark::kMicrosecond);

void BM_ParseAndActivateLoopScene(benchmark::State& state) {
  BenchEngine b;
  for (auto _ : state) {
    // Every pass after the first loads over the LoopTest scene already active, so replacing the
    // old one is part of the time.
    auto error = b.engine.scenes().LoadSceneNow("LoopTest");
    if (error) state.SkipWithError(error->c_str());
  }
}
BENCHMARK(BM_ParseAndActivateLoopScene)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lancers

BENCHMARK_MAIN();
