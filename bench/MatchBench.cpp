// The match scene: a first load and a reload, headless, each with the frame that sets the match
// up (both carts, the preview, the screens); and a whole headless process from its start to the
// end of the match scene's first frame. Targets: a first load in 8 ms, a reload in 2 ms, the
// process in 20 ms. LoadMatch is kept out of line so callgrind can count it:
// --toggle-collect='*LoadMatch*', divided by the calls of every run (each run's "calls" counter;
// bench/compare-speed adds them up).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/RegisterTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/system/Log.h"

namespace lancers {
namespace {

EngineOptions MatchOptions() {
  static const std::filesystem::path data =
      std::filesystem::temp_directory_path() /
      ("lancers-match-bench-" + std::to_string(getpid()));  // benchmarks of other checkouts run too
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

long loadCalls = 0;

void LoadAndPlayFrame(Engine& engine, benchmark::State& state) {
  if (auto error = engine.scenes().LoadSceneNow("Match")) state.SkipWithError(error->c_str());
  engine.Frame(1.0f / 60);
}

[[gnu::noinline]] void LoadMatch(Engine& engine, benchmark::State& state) {
  ++loadCalls;
  LoadAndPlayFrame(engine, state);
}

void BM_MatchFirstLoad(benchmark::State& state) {
  Log::SetStderrEnabled(false);
  loadCalls = 0;
  int objects = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<Engine>(MatchOptions());
    RegisterAllTypes(engine->registry());
    state.ResumeTiming();
    LoadMatch(*engine, state);
    state.PauseTiming();
    objects = CountObjects(engine->activeScene());
    engine.reset();
    state.ResumeTiming();
  }
  state.counters["objects"] = objects;
  state.counters["calls"] = static_cast<double>(loadCalls);
}
BENCHMARK(BM_MatchFirstLoad)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_MatchReload(benchmark::State& state) {
  Log::SetStderrEnabled(false);
  loadCalls = 0;
  Engine engine(MatchOptions());
  RegisterAllTypes(engine.registry());
  LoadAndPlayFrame(engine, state);  // the first load, which is not what is measured here
  for (auto _ : state) LoadMatch(engine, state);
  state.counters["objects"] = CountObjects(engine.activeScene());
  state.counters["calls"] = static_cast<double>(loadCalls);
}
BENCHMARK(BM_MatchReload)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The game binary beside this one, as a fresh process: `lancers --headless --scene Match
// --frames 1` on an empty store, from the spawn to its exit (so its shutdown counts too).
void BM_HeadlessProcessToFirstFrame(benchmark::State& state) {
  const std::string game =
      (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "lancers").string();
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("lancers-start-bench-" + std::to_string(getpid()));
  std::vector<std::string> args = {game, "--headless", "--scene",     "Match", "--frames",
                                   "1",  "--data-dir", data.string(), "--log", "/dev/null"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env = {"ALSOFT_DRIVERS=null", "PATH=/usr/bin:/bin"};
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    state.ResumeTiming();
    pid_t pid = 0;
    if (posix_spawn(&pid, game.c_str(), &quiet, nullptr, argv.data(), envp.data()) != 0) {
      state.SkipWithError(("cannot start " + game).c_str());
      break;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the game exited with an error");
      break;
    }
  }
  posix_spawn_file_actions_destroy(&quiet);
}
BENCHMARK(BM_HeadlessProcessToFirstFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace lancers
