// Whole matches as the balance simulator plays them: drawing from the stroke library, the fight
// start and the drive until a knock-out or the 90 s cap, headless on one core.
//   game_x_realtime: game seconds played per second of wall time (target: at least 1000)
//   rss_*: resident memory of this process after that many matches on one engine, each started
//          over on it (target: no growth from the 10th to the 200th)
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <fstream>

#include "app/SimMatch.h"
#include "platform/system/Log.h"

namespace lancers {
namespace {

SimMatchSetup BenchSetup(int opponent, uint64_t seed) {
  SimMatchSetup setup;
  setup.opponent = opponent;
  setup.seed = seed;
  setup.strokesFile = std::string(LANCERS_ASSET_DIR) + "/authoring/strokes.json";
  return setup;
}

double ResidentMiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
         (1024.0 * 1024.0);
}

long matchCalls = 0;  // this run's, for callgrind: --toggle-collect='*PlayOneMatch*'

[[gnu::noinline]] SimMatchResult PlayOneMatch(const SimMatchSetup& setup) {
  ++matchCalls;
  return PlaySimMatch(setup);
}

// args: opponent, seed. 17:1 ends in a spear knock-out after about 3.5 s of fight, as most
// matches do; 95:1 runs to the cap, the longest a match can be.
void BM_WholeMatch(benchmark::State& state) {
  Log::SetStderrEnabled(false);
  matchCalls = 0;
  const SimMatchSetup setup =
      BenchSetup(static_cast<int>(state.range(0)), static_cast<uint64_t>(state.range(1)));
  double game = 0, fight = 0;
  SimMatchResult last;
  for (auto _ : state) {
    last = PlayOneMatch(setup);
    if (last.outcome == SimOutcome::Error) state.SkipWithError(last.error.c_str());
    game += last.gameSeconds;
    fight += last.fightSeconds;
  }
  state.counters["game_x_realtime"] = benchmark::Counter(game, benchmark::Counter::kIsRate);
  state.counters["game_s"] = last.gameSeconds;
  state.counters["fight_s"] = last.fightSeconds;
  state.counters["calls"] = static_cast<double>(matchCalls);
  state.SetLabel(std::string(OutcomeName(last.outcome)) + " by " + KnockOutName(last.knockOut));
}
BENCHMARK(BM_WholeMatch)
    ->Args({17, 1})
    ->Args({95, 1})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// 200 matches on one engine, one after another, each started over on it as the simulator's
// workers play them; memory is read after the 1st, 10th, 100th and 200th.
void BM_ConsecutiveMatches(benchmark::State& state) {
  Log::SetStderrEnabled(false);
  const int count = static_cast<int>(state.range(0));
  double at1 = 0, at10 = 0, at100 = 0, atEnd = 0, game = 0;
  int errors = 0;
  for (auto _ : state) {
    PlaySimMatchesOnOneEngine(BenchSetup(17, 1), count, [&](int i, const SimMatchResult& r) {
      game += r.gameSeconds;
      errors += r.outcome == SimOutcome::Error;
      if (i == 0) at1 = ResidentMiB();
      if (i == 9) at10 = ResidentMiB();
      if (i == 99) at100 = ResidentMiB();
      if (i == count - 1) atEnd = ResidentMiB();
    });
  }
  state.counters["rss_1_MiB"] = at1;
  state.counters["rss_10_MiB"] = at10;
  state.counters["rss_100_MiB"] = at100;
  state.counters["rss_end_MiB"] = atEnd;
  state.counters["growth_10_to_end_MiB"] = atEnd - at10;
  state.counters["game_x_realtime"] = benchmark::Counter(game, benchmark::Counter::kIsRate);
  state.counters["errors"] = errors;
}
BENCHMARK(BM_ConsecutiveMatches)->Arg(200)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace lancers
