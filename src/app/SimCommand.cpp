/*
 * Plays simulated matches in bulk and sums them up per opponent. Execute chooses between a
 * progression simulation, a worker that answers jobs from standard input, one single match, and a
 * full run. A full run checks its options, turns opponents and seeds into "opponent:seed" jobs,
 * spreads them over worker processes, and reads their result lines back into a table and optional
 * output files. Check must come before the single match and the full run, because it also fills
 * the opponent list and the parsed job they use.
 */
#include "app/SimCommand.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <thread>

#include "app/RegisterTypes.h"
#include "app/SimEngine.h"
#include "app/SimMatch.h"
#include "app/SimProgression.h"
#include "app/SimReport.h"
#include "app/SimWorkers.h"
#include "app/StoreGuard.h"
#include "app/StrokeLibrary.h"
#include "match/LevelManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/system/AssetDir.h"
#include "platform/system/DataDir.h"
#include "platform/system/Log.h"
#include "services/ABTestManager.h"

namespace lancers {
namespace {

// Per opponent, not per run: a run holds opponents times seeds jobs and results in memory. Check
// enforces these limits; the progression and worker paths do not pass through it.
constexpr int kMaxSeeds = 100000;
constexpr int kMaxWins = 100000;
constexpr int kMaxJobs = 1024;
constexpr double kMaxFightSeconds = 3600;

// The whole text must be the number. from_chars skips no spaces and stops at the first character
// it cannot use, so "17x" is caught by ptr == end and " 3" by ec. A number too large for N fails
// too. After a failure `out` may still have changed, as "17x" stores 17.
template <class N>
bool ReadNumber(std::string_view text, N& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

}  // namespace

// An explicit file wins even with --plain, which then only affects how Setup fills heldDrive.
std::string StrokesFile(const SimArgs& args) {
  if (!args.strokesFile.empty()) return args.strokesFile;
  const std::string assets = args.assetDir.empty() ? AssetDir::Find() : args.assetDir;
  return assets + (args.plain ? "/authoring/plain-shapes.json" : "/authoring/strokes.json");
}

namespace {

bool WriteFile(const std::string& path, const std::string& text, std::string& error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  // Closing flushes the buffer, so a late failure such as a full disk shows in the check below. A
  // file that never opened is caught there as well.
  out.close();
  if (!out) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

class Sim {
 public:
  Sim(const SimArgs& args, std::ostream& out, std::ostream& err)
      : args_(args), out_(out), err_(err) {}

  int Execute() {
    if (args_.progressionGiven) {
      // This path returns before Check, so it needs its own test that no output would overwrite
      // the settings store.
      if (std::string clash = OutputOverStore(); !clash.empty()) return Fail(clash);
      return RunSimProgression(args_, out_, err_);
    }
    if (args_.worker) return Serve();
    if (int status = Check(); status != kSimOk) return status;
    if (!args_.one.empty()) return PlayOne();
    return PlayAll();
  }

 private:
  // Why one of the outputs may not be written: it names the settings store. Empty when none.
  std::string OutputOverStore() const {
    // An empty data folder means the default one here too, so the comparison is made with the
    // store that is really in use.
    const std::string store = StoreFileIn(args_.dataDir.empty() ? DefaultDataDir() : args_.dataDir);
    for (const auto& [option, path] :
         {std::pair<const char*, const std::string&>{"--csv", args_.csvFile},
          {"--match-csv", args_.matchCsvFile},
          {"--chart", args_.chartFile}})
      if (!path.empty())
        if (std::string clash = StoreClash(option, path, store); !clash.empty()) return clash;
    return "";
  }

  // Returns the status so that a check can report and leave in one statement.
  int Fail(const std::string& message) {
    err_ << "sim: " << message << "\n";
    return kSimBadInput;
  }

  // Goes from cheap to costly: numbers, output paths, the opponent list, the stroke file, and last
  // the scene, which needs an engine. The first problem ends the command before any match starts.
  int Check() {
    if (args_.seeds < 1 || args_.seeds > kMaxSeeds)
      return Fail(fmt::format("--seeds: {} must be from 1 to {}", args_.seeds, kMaxSeeds));
    if (args_.wins < 0 || args_.wins > kMaxWins)
      return Fail(fmt::format("--wins: {} must be from 0 to {}", args_.wins, kMaxWins));
    if (args_.jobs < 0 || args_.jobs > kMaxJobs)
      return Fail(
          fmt::format("--jobs: {} must be from 1 to {} (0: one per core)", args_.jobs, kMaxJobs));
    // Written as !(x > 0) so that NaN is refused: NaN compares false with everything and would
    // slip through x <= 0.
    if (!(args_.maxFightSeconds > 0) || args_.maxFightSeconds > kMaxFightSeconds)
      return Fail(fmt::format("--max-seconds: {} must be above 0 and at most {}",
                              args_.maxFightSeconds, kMaxFightSeconds));
    // The last seed is firstSeed + seeds - 1 and must not wrap. With 3 seeds the highest first
    // seed allowed is 2^64 - 3. The subtraction relies on seeds being at least 1, as checked
    // above.
    if (args_.firstSeed > std::numeric_limits<uint64_t>::max() - (uint64_t(args_.seeds) - 1))
      return Fail(fmt::format("--first-seed: {} leaves no room for {} seeds below 2^64",
                              args_.firstSeed, args_.seeds));
    if (std::string clash = OutputOverStore(); !clash.empty()) return Fail(clash);
    std::string error;
    if (!ParseOpponentList(args_.opponents, LevelManager::kOpponentTemplates, opponents_, error))
      return Fail("--opponents: " + error);
    // An empty list has just been expanded to every template, so the difference between "all by
    // default" and "asked for" has to be kept here for CheckScene.
    opponentsListed_ = !args_.opponents.empty();
    const std::string strokes = StrokesFile(args_);
    // Loaded here only to check it; matches get the file's path through Setup. A bad file is thus
    // reported once, not by every match.
    std::optional<StrokeLibrary> library = StrokeLibrary::Load(strokes, "", error);
    if (!library) return Fail("--strokes: " + error);
    if (library->carts.empty()) return Fail("--strokes: " + strokes + " has no carts");
    if (!args_.cart.empty() &&
        std::none_of(library->carts.begin(), library->carts.end(),
                     [&](const StrokeEntry& e) { return e.name == args_.cart; }))
      return Fail("--cart: " + strokes + " has no entry named \"" + args_.cart + "\"");
    libraryEntries_ = library->carts.size();
    if (!args_.one.empty()) return ParseOne();
    return CheckScene();
  }

  // Splits at the first colon: "17:3" gives opponent 17 and seed 3, while "1:2:3" fails because
  // "2:3" is not a number. The lower bound is kSceneChoosesOpponent, not 0, since a full run sends
  // that value to its workers when the scene decides. Returns an empty string when the job is
  // good.
  static std::string ReadJob(const std::string& text, int& opponent, uint64_t& seed) {
    const size_t colon = text.find(':');
    if (colon == std::string::npos ||
        !ReadNumber(std::string_view(text).substr(0, colon), opponent) ||
        !ReadNumber(std::string_view(text).substr(colon + 1), seed) ||
        opponent < kSceneChoosesOpponent || opponent >= LevelManager::kOpponentTemplates)
      return "'" + text + "' must be OPPONENT:SEED, e.g. 17:3, with OPPONENT " +
             fmt::format("from 0 to {}", LevelManager::kOpponentTemplates - 1);
    return {};
  }

  int ParseOne() {
    if (std::string problem = ReadJob(args_.one, oneOpponent_, oneSeed_); !problem.empty())
      return Fail("--one: " + problem);
    return kSimOk;
  }

  // A worker of a run: the run checked the options; every match is played on one engine.
  int Serve() {
    // The log switch is static, so its former state is kept and put back when the work is done.
    const bool stderrWas = Log::StderrEnabled();
    Log::SetStderrEnabled(false);
    SimEngine sim(args_.assetDir);
    ServeWorkerJobs(std::cin, out_, [&](const std::string& job, std::ostream& out) {
      int opponent = 0;
      uint64_t seed = 0;
      SimMatchResult result;
      // A bad job is answered with an error result like a failed match, so the run still gets a
      // line for it.
      if (std::string problem = ReadJob(job, opponent, seed); !problem.empty()) {
        result.outcome = SimOutcome::Error;
        result.error = "the job " + problem;
      } else {
        result = PlaySimMatch(sim, Setup(opponent, seed));
      }
      out << ResultLine(result) << "\n";
    });
    Log::SetStderrEnabled(stderrWas);
    return kSimOk;
  }

  // A scene that does not load would fail every match the same way: say it once, up front. The
  // scene also tells whether a player with these wins meets a scripted pairing or a boss.
  int CheckScene() {
    const bool stderrWas = Log::StderrEnabled();
    Log::SetStderrEnabled(false);
    std::optional<std::string> problem;
    {
      // The engine lives only in this block and is gone before logging is switched back on;
      // `problem` and chosenBy_ are plain strings that outlast it.
      EngineOptions options;
      options.headless = true;
      options.assetDir = args_.assetDir;
      Engine engine(options);
      RegisterAllTypes(engine.registry());
      problem = engine.scenes().LoadSceneNow(args_.scene);
      if (!problem) {
        // In the order the level setup tries them.
        const LevelManager* level = engine.scenes().activeScene().FindObjectOfType<LevelManager>();
        // A boss takes precedence over a scripted pairing. Pairings are indexed by wins, so with 5
        // of them a player with 0 to 4 wins meets one, and a player with 5 wins meets a listed
        // template.
        if (ABTestManager::instance && ABTestManager::instance->IsBossMatch(args_.wins))
          chosenBy_ = "a boss";
        else if (level && args_.wins < static_cast<int>(level->predefinedPairs.size()))
          chosenBy_ = fmt::format("the scripted pairing {}", args_.wins);
      }
    }
    Log::SetStderrEnabled(stderrWas);
    if (problem) return Fail("--scene: " + *problem);
    if (chosenBy_.empty()) return kSimOk;
    if (opponentsListed_)
      return Fail(fmt::format(
          "--opponents: a player with {} wins meets {} of the scene; leave the list out",
          args_.wins, chosenBy_));
    // Every template would lead to the same opponent, so one marker replaces the list and the run
    // plays each seed once.
    opponents_ = {kSceneChoosesOpponent};
    return kSimOk;
  }

  // Shared by PlayOne and Serve, so a job gets its settings in the same way on either path.
  SimMatchSetup Setup(int opponent, uint64_t seed) const {
    SimMatchSetup setup;
    setup.opponent = opponent;
    setup.wins = args_.wins;
    setup.seed = seed;
    setup.strokesFile = StrokesFile(args_);
    setup.cart = args_.cart;
    setup.heldDrive = args_.plain;
    setup.maxFightSeconds = args_.maxFightSeconds;
    setup.scene = args_.scene;
    setup.assetDir = args_.assetDir;
    return setup;
  }

  // The status is kSimOk whatever the outcome; a match that failed says so in its result line.
  int PlayOne() {
    const bool stderrWas = Log::StderrEnabled();
    Log::SetStderrEnabled(false);
    SimMatchResult result = PlaySimMatch(Setup(oneOpponent_, oneSeed_));
    Log::SetStderrEnabled(stderrWas);
    out_ << ResultLine(result) << "\n" << std::flush;
    return kSimOk;
  }

  // Each option that Setup reads must be passed on here, or workers would play with the default
  // instead. The stroke path goes over already resolved; --plain is still needed because it also
  // sets heldDrive. Seeds and opponents are left out, as they arrive as jobs.
  std::vector<std::string> WorkerArgv(const std::string& program) const {
    std::vector<std::string> argv = {program,
                                     "sim",
                                     "--worker",
                                     "--strokes",
                                     StrokesFile(args_),
                                     "--max-seconds",
                                     fmt::format("{}", args_.maxFightSeconds),
                                     "--scene",
                                     args_.scene,
                                     "--wins",
                                     fmt::format("{}", args_.wins)};
    if (!args_.cart.empty()) argv.insert(argv.end(), {"--cart", args_.cart});
    if (args_.plain) argv.push_back("--plain");
    if (!args_.assetDir.empty()) argv.insert(argv.end(), {"--asset-dir", args_.assetDir});
    return argv;
  }

  struct Job {
    int opponent = 0;
    uint64_t seed = 0;
  };
  // Opponents outside, seeds inside: opponents 4 and 7 with 2 seeds from 10 give 4:10, 4:11, 7:10,
  // 7:11. Check has made sure the seed sum cannot wrap.
  std::vector<Job> Jobs() const {
    std::vector<Job> work;
    for (int opponent : opponents_)
      for (int s = 0; s < args_.seeds; ++s)
        work.push_back({opponent, args_.firstSeed + static_cast<uint64_t>(s)});
    return work;
  }

  // The match's result from its worker's answer, or an error saying why there is none.
  static SimMatchResult ResultOf(const Job& job, const JobAnswer& answer) {
    std::optional<SimMatchResult> parsed;
    std::istringstream lines(answer.output);
    // Lines that do not parse are passed over, and the last one that does wins, so other output
    // from the worker does no harm.
    for (std::string line; std::getline(lines, line);)
      if (auto r = ParseResultLine(line)) parsed = r;
    SimMatchResult result;
    if (parsed) {
      result = *parsed;
    } else {
      // Taken from the job, so that a match without a result can still be told apart in the
      // reports.
      result.opponent = job.opponent;
      result.seed = job.seed;
      result.outcome = SimOutcome::Error;
      result.error =
          answer.answered ? "the worker wrote no result: " + answer.output : answer.error;
      while (!result.error.empty() && result.error.back() == '\n') result.error.pop_back();
    }
    // Comes from the answer and not the result line, so it is set for failed matches too.
    result.peakRssKiB = answer.peakRssKiB;
    return result;
  }

  int PlayAll() {
    const std::string program = args_.binary.empty() ? ThisProgram() : args_.binary;
    if (program.empty()) return Fail("cannot find this program to start the match processes");
    int jobs = args_.jobs;
    // hardware_concurrency may return 0 when the count is unknown; at least one worker is needed.
    if (jobs == 0) jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const std::vector<Job> work = Jobs();
    std::vector<std::string> lines;
    // Same order as `work`: the results below are paired by index, answers[i] with work[i].
    for (const Job& job : work) lines.push_back(fmt::format("{}:{}", job.opponent, job.seed));

    const auto started = std::chrono::steady_clock::now();
    const std::vector<JobAnswer> answers =
        RunWorkerJobs(WorkerArgv(program), lines, jobs,
                      [&](size_t done, size_t total) { ShowProgress(done, total); });
    // Wipes the bar before the table is printed, which may go to the same terminal.
    ClearProgress();
    std::vector<SimMatchResult> results;
    for (size_t i = 0; i < work.size(); ++i) results.push_back(ResultOf(work[i], answers[i]));
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    const std::vector<OpponentSummary> summaries = Summarize(results);
    if (!chosenBy_.empty())
      out_ << fmt::format("A player with {} wins meets {}; the opponent column is its index.\n",
                          args_.wins, chosenBy_);
    out_ << FormatTable(summaries);
    long peak = 0;
    double gameSeconds = 0;
    // Groups equal messages, so a fault shared by 40 matches prints as one line with "40 x".
    std::map<std::string, int> errors;
    for (const SimMatchResult& r : results) {
      peak = std::max(peak, r.peakRssKiB);
      gameSeconds += r.gameSeconds;
      if (r.outcome == SimOutcome::Error) ++errors[r.error];
    }
    // No more workers can be busy than there are matches: 8 jobs for 3 matches prints 3 at a time.
    // Peak memory is the highest of all results, turned from KiB into MiB.
    out_ << fmt::format(
        "{} matches against {} opponents in {:.1f} s, {} at a time ({:.0f} s of game time); "
        "peak memory of a worker {:.1f} MiB\n",
        results.size(), summaries.size(), wall, std::min<size_t>(jobs, work.size()), gameSeconds,
        peak / 1024.0);
    if (!errors.empty()) {
      out_ << "matches not played:\n";
      for (const auto& [message, count] : errors)
        out_ << fmt::format("  {} x {}\n", count, message);
    }

    std::string error;
    const std::string title = fmt::format(
        "lancers sim: {} opponents x {} seeds (from {}), {} wins, fights capped at {} s{}",
        summaries.size(), args_.seeds, args_.firstSeed, args_.wins, args_.maxFightSeconds,
        args_.plain ? ", plain shapes" : "");
    // The first output that cannot be written ends the command. Files written before it stay, and
    // kSimWriteFailed then hides any failed matches, which the printed list has already named.
    if (!args_.csvFile.empty() && !WriteFile(args_.csvFile, FormatCsv(summaries), error)) {
      err_ << "sim: --csv: " << error << "\n";
      return kSimWriteFailed;
    }
    if (!args_.matchCsvFile.empty() &&
        !WriteFile(args_.matchCsvFile, FormatMatchCsv(results), error)) {
      err_ << "sim: --match-csv: " << error << "\n";
      return kSimWriteFailed;
    }
    if (!args_.chartFile.empty() &&
        !WriteFile(args_.chartFile, FormatSvgChart(summaries, title), error)) {
      err_ << "sim: --chart: " << error << "\n";
      return kSimWriteFailed;
    }
    return errors.empty() ? kSimOk : kSimSomeFailed;
  }

  // The carriage return redraws the bar in place, and the escape sequence clears what a longer
  // line left behind.
  void ShowProgress(size_t done, size_t total) {
    if (!args_.progress || total == 0) return;
    constexpr int kWidth = 40;
    // Multiplies before dividing, as whole numbers would otherwise give 0 until the end: 5 of 20
    // fills 40 * 5 / 20 = 10 cells. `done` must not exceed `total`, or the count of spaces turns
    // negative.
    const int filled = static_cast<int>(kWidth * done / total);
    err_ << "\r[" << std::string(filled, '#') << std::string(kWidth - filled, ' ') << "] " << done
         << "/" << total << " matches\033[K" << std::flush;
  }
  void ClearProgress() {
    if (args_.progress) err_ << "\r\033[K" << std::flush;
  }

  // Held by reference, like the streams, so the caller's objects must outlive this one.
  const SimArgs& args_;
  std::ostream& out_;
  std::ostream& err_;
  // Filled by Check in playing order: template numbers, or kSceneChoosesOpponent alone.
  std::vector<int> opponents_;
  bool opponentsListed_ = false;
  std::string chosenBy_;  // who the level setup gives this player, when not a listed template
  size_t libraryEntries_ = 0;
  int oneOpponent_ = 0;
  uint64_t oneSeed_ = 0;
};

}  // namespace

// Keeps the order of first mention and drops repeats: "3,0-4" gives 3, 0, 1, 2, 4. On failure
// `out` may hold the parts read before the bad one.
bool ParseOpponentList(const std::string& text, int count, std::vector<int>& out,
                       std::string& error) {
  out.clear();
  if (text.empty()) {
    for (int i = 0; i < count; ++i) out.push_back(i);
    return true;
  }
  std::set<int> seen;
  size_t start = 0;
  // With <= an empty part after a final comma is still looked at, so "1," is refused. After the
  // last part `start` is size + 1, which ends the loop.
  while (start <= text.size()) {
    size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    const std::string_view part = std::string_view(text).substr(start, end - start);
    int from = 0, to = 0;
    const size_t dash = part.find('-');
    // Without a dash the number is both ends of the range. In "-3" the text before the dash is
    // empty, so it fails here.
    const bool ok = dash == std::string_view::npos ? ReadNumber(part, from) && (to = from, true)
                                                   : ReadNumber(part.substr(0, dash), from) &&
                                                         ReadNumber(part.substr(dash + 1), to);
    if (!ok) {
      error =
          fmt::format("'{}' in '{}' is not a template number or a range such as 0-9", part, text);
      return false;
    }
    // Also refuses a backward range such as "5-2", which would otherwise add nothing without a
    // word.
    if (from > to || from < 0 || to >= count) {
      error = fmt::format("'{}' in '{}': template numbers go from 0 to {}", part, text, count - 1);
      return false;
    }
    for (int i = from; i <= to; ++i)
      if (seen.insert(i).second) out.push_back(i);
    start = end + 1;
  }
  return true;
}

int RunSimCommand(const SimArgs& args, std::ostream& out, std::ostream& err) {
  return Sim(args, out, err).Execute();
}

}  // namespace lancers
