#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace lancers {

struct SimArgs {
  int seeds = 5;  // matches per opponent, seeds firstSeed .. firstSeed + seeds - 1
  uint64_t firstSeed = 1;
  std::string opponents;  // "0-9,17": template numbers; empty: all of them
  // The wins of the player whose match is played. Past the scripted first matches and not a
  // boss match, the opponents are the listed templates; otherwise the level setup chooses (the
  // scripted pairing or the boss) and no list may be given.
  int wins = 5;
  std::string cart;         // a stroke-library entry every match draws; empty: by seed
  std::string strokesFile;  // empty: <assetDir>/authoring/strokes.json
  // The plain shapes a new player draws (<assetDir>/authoring/plain-shapes.json, unless
  // `strokesFile` names another set), driven by a held drag toward the opponent.
  bool plain = false;
  int jobs = 0;  // match processes at once; 0: one per core
  double maxFightSeconds = 90;
  bool maxSecondsGiven = false;  // else a progression caps its fights at kProgressionFightSeconds
  std::string csvFile;
  std::string matchCsvFile;  // one line per match
  std::string chartFile;     // SVG
  std::string scene = "Match";
  std::string assetDir;   // empty: the built-in asset folder
  std::string binary;     // the program a match process runs; empty: this one
  bool progress = false;  // a progress bar on `err` (the caller checks for a terminal)
  std::string dataDir;    // the player's data folder, whose store no output may name

  // Progression: K matches in a row on one store per player, from a first launch.
  int progression = 0;
  bool progressionGiven = false;            // --progression was given (so 0 is refused, not "off")
  std::string policies = "cheapest,fight";  // the purchase policies compared (SimProgression.h)

  // One match in this process, its result line on `out`: "OPPONENT:SEED".
  std::string one;
  // Serve jobs on standard input as a worker of a run (SimWorkers.h): match jobs
  // "OPPONENT:SEED", or with `progression` player jobs "POLICY:SEED".
  bool worker = false;
};

// Exit codes of `lancers sim`.
enum SimExitCode : int {
  kSimOk = 0,
  kSimSomeFailed = 1,   // matches that could not be played, named in the summary
  kSimBadInput = 2,     // bad option, opponent list, stroke library or scene
  kSimWriteFailed = 3,  // the CSV or the chart could not be written
};

// Reads "0-9,17,200-233" into template numbers below `count`, in order, without repeats. On a
// problem returns false with `error` naming the part that is wrong.
bool ParseOpponentList(const std::string& text, int count, std::vector<int>& out,
                       std::string& error);

// The stroke library a run draws from: `strokesFile`, else the plain shapes (`plain`) or the
// library in the asset folder.
std::string StrokesFile(const SimArgs& args);

// `lancers sim`: every chosen opponent against `seeds` drawn player carts, on `jobs` worker
// processes (`binary sim --worker`) that each keep one engine and play match after match on it;
// then the per-opponent table on `out`, the CSV and the chart. Results are put in opponent and
// seed order whatever the order the matches finish in, so the same seeds give the same output
// for any number of jobs. With `progression`, the progression run of SimProgression.h instead.
int RunSimCommand(const SimArgs& args, std::ostream& out, std::ostream& err);

}  // namespace lancers
