#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace lancers {

class SimEngine;

constexpr int kSceneChoosesOpponent = -1;
constexpr int kPastScriptedWins = 5;

// One match the balance simulator plays: the opponent template, the seed, and where the
// player's drawing comes from.
struct SimMatchSetup {
  // The opponent template number, 0 to 233; kSceneChoosesOpponent: the one the level setup gives
  // a player with `wins` wins (a scripted pairing or a boss).
  int opponent = 0;
  // The player's wins so far; kPastScriptedWins by default, past the scripted first matches and
  // not a boss match, where the kept pairing names the opponent.
  int wins = kPastScriptedWins;
  uint64_t seed = 1;
  std::string strokesFile;  // the stroke library the player's cart is drawn from
  std::string cart;         // a library entry to draw; empty: chosen by the seed
  // The drive of a new player: the drag held toward the opponent, never backing off.
  bool heldDrive = false;
  double maxFightSeconds = 90;
  std::string scene = "Match";
  std::string assetDir;  // empty: the built-in asset folder
};

enum class SimOutcome { Win, Lose, Timeout, Error };
enum class KnockOut { None, Spear, Floor, Fall };

struct SimMatchResult {
  // The opponent as the level setup records it: a template number, or the index of the scripted
  // pairing or boss.
  int opponent = 0;
  uint64_t seed = 0;
  SimOutcome outcome = SimOutcome::Error;
  KnockOut knockOut = KnockOut::None;
  double fightSeconds = 0;   // game time from the fight start to the decision (or the cap)
  double gameSeconds = 0;    // all the game time the match ran, drawing included
  std::string cart;          // the library entry the player drew
  std::string opponentCart;  // the name of the opponent's cart
  int pieces = 0;            // the player's cart pieces when the fight started
  std::string arena;         // the arena the match chose
  std::string error;         // why the match could not be played (outcome Error)
  long peakRssKiB = 0;       // of the process that played it; 0 when not measured
};

const char* OutcomeName(SimOutcome outcome);
const char* KnockOutName(KnockOut knockOut);

// The library entry a seed draws when none is chosen: seeds walk the library with a stride
// coprime to its size, so a few seeds already mix shapes and blueprints.
size_t CartIndexForSeed(uint64_t seed, size_t libraryEntries);

// Plays one whole match on a headless engine started over for it (seeded with the match's seed,
// an empty store in a throw-away data folder): a progress record whose kept pairing names the
// opponent, the player's cart drawn with pointer events through the session input,
// `GameController.StartFight`, then a simple drive (toward the opponent, backing off when stuck)
// until a knock-out or the cap. The same setup gives the same result on a new engine and on one
// that has played other matches.
SimMatchResult PlaySimMatch(SimEngine& sim, const SimMatchSetup& setup);
// The same on a new engine of its own.
SimMatchResult PlaySimMatch(const SimMatchSetup& setup);
// `count` matches of `setup` one after another on one engine, each started over on it, so all
// play alike; `after(i, result)` follows each.
void PlaySimMatchesOnOneEngine(const SimMatchSetup& setup, int count,
                               const std::function<void(int, const SimMatchResult&)>& after);

// The one-line form a match process writes on stdout, and its reading. Numbers keep all their
// digits, so a result read back is the result written.
std::string ResultLine(const SimMatchResult& result);
std::optional<SimMatchResult> ParseResultLine(const std::string& line);
constexpr const char* kResultPrefix = "sim-result ";

}  // namespace lancers
