#pragma once
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/SimMatch.h"

namespace lancers {

class SimEngine;
struct SimArgs;

// How a simulated player spends coins. Purchases are made on the drawing screen at the start of
// each match, with the upgrade panel's own operations, as a player does after the last match.
enum class SimPolicy {
  None,      // never buys: the baseline
  Cheapest,  // one level of the cheapest affordable track per match
  Fight,     // every coin into Speed and Health, the cheaper first, as many levels as affordable
};
const char* PolicyName(SimPolicy policy);
// "cheapest,fight" into policies, in order, without repeats; false with `error` naming the part.
bool ParsePolicyList(const std::string& text, std::vector<SimPolicy>& out, std::string& error);

// How long a progression's player watches a fight that is not decided before restarting it.
constexpr double kProgressionFightSeconds = 30;

// One player's run: K matches in a row on one store from a first launch.
struct ProgressionSetup {
  SimPolicy policy = SimPolicy::Cheapest;
  uint64_t seed = 1;  // the engine's seed; the whole run follows from it
  int matches = 200;
  std::string strokesFile;
  std::string cart;  // a library entry every match draws; empty: a different one each match
  double maxFightSeconds = kProgressionFightSeconds;
  std::string scene = "Match";
};

// One match of a run.
struct ProgressionMatch {
  SimPolicy policy = SimPolicy::Cheapest;
  uint64_t seed = 0;
  int match = 0;       // 1 to K
  int winsBefore = 0;  // the wins the match was set up for
  bool boss = false;
  int opponent = 0;  // as the level setup records it: template, scripted pairing or boss index
  std::string opponentCart;
  std::string arena;
  std::string cart;  // the library entry drawn
  int pieces = 0;
  // The levels the match was played with, and how many were bought just before it.
  int lvlInk = 1, lvlSpeed = 1, lvlHealth = 1, lvlOffline = 1;
  int bought = 0;
  SimOutcome outcome = SimOutcome::Error;
  KnockOut knockOut = KnockOut::None;
  double fightSeconds = 0;
  int coins = 0;  // the balance after the match, its reward paid
  std::string error;
};

// Plays the run on `sim`; `after` follows each match. An error ends the run with a match whose
// outcome is Error.
void PlayProgression(SimEngine& sim, const ProgressionSetup& setup,
                     const std::function<void(const ProgressionMatch&)>& after);

constexpr const char* kProgressPrefix = "sim-progress ";
std::string ProgressLine(const ProgressionMatch& match);
std::optional<ProgressionMatch> ParseProgressLine(const std::string& line);

// The matches `first` to `last` of every player of one policy.
struct ProgressionBlock {
  SimPolicy policy = SimPolicy::Cheapest;
  int first = 0, last = 0;
  int players = 0;  // players with a match in the block
  int matches = 0, wins = 0, losses = 0, timeouts = 0, errors = 0;
  int bossMatches = 0, bossWins = 0;
  // Means over the players, at the last match each played in the block.
  double coins = 0, ink = 0, speed = 0, health = 0, offline = 0, gamesWin = 0;
  double winRate() const;  // wins over played matches
};
std::vector<ProgressionBlock> SummarizeProgression(const std::vector<ProgressionMatch>& matches,
                                                   int blockSize);
std::string FormatProgressionTable(const std::vector<ProgressionBlock>& blocks);
std::string FormatProgressionCsv(const std::vector<ProgressionBlock>& blocks);
std::string FormatProgressionMatchCsv(const std::vector<ProgressionMatch>& matches);
std::string FormatProgressionChart(const std::vector<ProgressionBlock>& blocks,
                                   const std::string& title);

// `lancers sim --progression K`: `seeds` players per policy on worker processes, the table per
// 10 matches on `out`, the CSVs and the chart. Exit codes as RunSimCommand's.
int RunSimProgression(const SimArgs& args, std::ostream& out, std::ostream& err);

}  // namespace lancers
