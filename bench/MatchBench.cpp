// The match scene: a first load and a reload, headless, each with the frame that sets the match
// up (both carts, the preview, the screens). Target: 20 ms median for each.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>

#include "app/RegisterTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/system/Log.h"

namespace lancers {
namespace {

// Empties the data folder on every call, so an engine starts without anything an earlier one saved
// there. Call it only when no engine is still using the folder.
EngineOptions MatchOptions() {
  static const std::filesystem::path data =
      std::filesystem::temp_directory_path() / "lancers-match-bench";
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  EngineOptions o;
  o.headless = true;
  o.dataDir = data.string();
  return o;
}

int CountObjects(const Scene& scene) {
  int count = 0;
  // A std::function rather than a plain lambda, because the walk has to call itself by name to
  // reach children at any depth.
  std::function<void(const GameObject&)> walk = [&](const GameObject& o) {
    ++count;
    for (const auto& child : o.children()) walk(*child);
  };
  for (const auto& root : scene.roots()) walk(*root);
  return count;
}

void LoadMatch(Engine& engine, benchmark::State& state) {
  if (auto error = engine.scenes().LoadSceneNow("Match")) state.SkipWithError(error->c_str());
  engine.Frame(1.0f / 60);
}

void BM_MatchFirstLoad(benchmark::State& state) {
  Log::SetStderrEnabled(false);
  int objects = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<Engine>(MatchOptions());
    RegisterAllTypes(engine->registry());
    state.ResumeTiming();
    LoadMatch(*engine, state);
    state.PauseTiming();
    // Counted before the reset below, because the scene goes with its engine.
    objects = CountObjects(engine->activeScene());
    // Destroyed while the clock is stopped; left to the end of the scope, the teardown would be
    // timed.
    engine.reset();
    state.ResumeTiming();
  }
  state.counters["objects"] = objects;
}
// The aggregates over the five repetitions include the median that the target is set for.
BENCHMARK(BM_MatchFirstLoad)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_MatchReload(benchmark::State& state) {
  Log::SetStderrEnabled(false);
  Engine engine(MatchOptions());
  RegisterAllTypes(engine.registry());
  // This first load is untimed, so each timed one replaces a match scene that is already up.
  LoadMatch(engine, state);
  for (auto _ : state) LoadMatch(engine, state);
  state.counters["objects"] = CountObjects(engine.activeScene());
}
BENCHMARK(BM_MatchReload)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace lancers
