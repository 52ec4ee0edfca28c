// `lancers author` over the whole committed stroke library: every opponent template drawn,
// welded, converted and written (to a scratch folder). No target; the wall time is reported.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>

#include "app/AuthorCommand.h"

namespace lancers {
namespace {

void BM_AuthorAllOpponents(benchmark::State& state) {
  const std::filesystem::path out = std::filesystem::temp_directory_path() / "lancers-author-bench";
  AuthorArgs args;
  args.strokesFile = std::string(LANCERS_ASSET_DIR) + "/authoring/strokes.json";
  args.outDir = out.string();
  for (auto _ : state) {
    std::ostringstream summary, problems;
    const int status = RunAuthorCommand(args, summary, problems);
    if (status != kAuthorOk) state.SkipWithError(problems.str().c_str());
  }
  std::filesystem::remove_all(out);
  state.counters["templates"] = 234;
}
BENCHMARK(BM_AuthorAllOpponents)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
}  // namespace lancers
