// The progression mode of the simulator: one player's 200 matches in a row from a first launch,
// on one warm engine on one core (target: under 10 s), and the same for the second policy.
//   s_per_200: wall seconds for the 200 matches
//   ms_per_match, game_x_realtime: per match, and game seconds per wall second
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/SimEngine.h"
#include "app/SimProgression.h"
#include "platform/system/Log.h"

namespace lancers {
namespace {

void BM_Progression200(benchmark::State& state) {
  Log::SetStderrEnabled(false);
  ProgressionSetup setup;
  setup.policy = static_cast<SimPolicy>(state.range(0));
  setup.seed = 1;
  setup.matches = 200;
  setup.strokesFile = std::string(LANCERS_ASSET_DIR) + "/authoring/strokes.json";
  double fights = 0, seconds = 0;
  int played = 0, errors = 0, wins = 0;
  SimEngine sim;
  for (auto _ : state) {
    const auto started = std::chrono::steady_clock::now();
    PlayProgression(sim, setup, [&](const ProgressionMatch& m) {
      ++played;
      errors += m.outcome == SimOutcome::Error;
      wins += m.outcome == SimOutcome::Win;
      fights += m.fightSeconds;
    });
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["s_per_200"] = seconds / runs;
  state.counters["ms_per_match"] = played > 0 ? 1000 * seconds / played : 0;
  state.counters["fight_s_per_match"] = played > 0 ? fights / played : 0;
  state.counters["wins"] = wins / runs;
  state.counters["errors"] = errors;
  state.SetLabel(PolicyName(setup.policy));
}
BENCHMARK(BM_Progression200)
    ->Arg(static_cast<int>(SimPolicy::Cheapest))
    ->Arg(static_cast<int>(SimPolicy::Fight))
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

}  // namespace
}  // namespace lancers
