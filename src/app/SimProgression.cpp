/*
 * Simulates players who go through many matches in a row and reports how their wins, coins and
 * upgrade levels develop. RunSimProgression checks the arguments and hands one job per policy and
 * seed to worker processes; a worker runs Serve, which plays the job with PlayProgression and
 * PlayMatch. Matches come back as text lines, written by ProgressLine and read by
 * ParseProgressLine, so those two must agree on names and value order. The parent groups the
 * matches with SummarizeProgression and formats the result as a table, CSV and SVG. Matches within
 * a run build on one another, so their order matters and an error ends the run.
 */
#include "app/SimProgression.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include "app/RegisterTypes.h"
#include "app/SimCommand.h"
#include "app/SimEngine.h"
#include "app/SimReport.h"
#include "app/SimWorkers.h"
#include "app/StrokeLibrary.h"
#include "drawing/Cart.h"
#include "drawing/Draw.h"
#include "match/GameController.h"
#include "match/LevelManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Json.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/system/AssetDir.h"
#include "platform/system/Log.h"
#include "progression/UpgradeManager.h"
#include "services/ABTestManager.h"

namespace lancers {
namespace {

// Matches per summary block, and the smallest step between match labels in the chart. The chart's
// first panel name spells out the same 10, so change both together.
constexpr int kBlock = 10;
constexpr int kMaxMatches = 10000;
constexpr int kMaxPlayers = 10000;
constexpr int kMaxJobs = 1024;
// The win screen pays the reward a second after the knock-out; wait a little longer at most.
constexpr double kLongestRewardWait = 3;
// After a purchase the button row is hidden for 1 s and the wheels and the seat punch for up to
// 1.25 s; a player's finger reaches the cart after that, and the drawing is welded at rest.
constexpr double kAfterPurchase = 1.5;

// The upgrade tracks a policy can buy from. LevelOf, PricesOf and Buy each map a track to its
// member of UpgradeManager, so a new track needs a case in all three.
enum class Track { Ink, Speed, Health, Offline };

// Returns a reference into the manager, so a read after Buy sees the new level. Offline leaves the
// switch and is served by the last return, which gives the function a value on every path.
int& LevelOf(UpgradeManager& u, Track t) {
  switch (t) {
    case Track::Ink:
      return u.lvlInk;
    case Track::Speed:
      return u.lvlSpeed;
    case Track::Health:
      return u.lvlHealth;
    case Track::Offline:
      break;
  }
  return u.lvlOffline;
}

// The list is indexed by the current level minus one: at level 3, entry 2 is the price of the next
// level.
const std::vector<int>& PricesOf(const UpgradeManager& u, Track t) {
  switch (t) {
    case Track::Ink:
      return u.pricesInk();
    case Track::Speed:
      return u.pricesSpeed();
    case Track::Health:
      return u.pricesHealth();
    case Track::Offline:
      break;
  }
  return u.pricesOffline();
}

// Reports nothing about success; Spend compares the level before and after to find out whether the
// purchase took place.
void Buy(UpgradeManager& u, Track t) {
  switch (t) {
    case Track::Ink:
      return u.UpgradeInk();
    case Track::Speed:
      return u.UpgradeSpeed();
    case Track::Health:
      return u.UpgradeHealth();
    case Track::Offline:
      return u.UpgradeOffline();
  }
}

// The purchases of the policy, through the panel's operations; returns the levels bought.
int Spend(SimPolicy policy, GameController& controller) {
  UpgradeManager* upgrades = controller.upgradeManager.get();
  // Without an initialised manager there is nothing to buy from, so the match is played with the
  // levels as they are and counts 0 purchases.
  if (policy == SimPolicy::None || !upgrades || !upgrades->initialised()) return 0;
  // In the panel's order, which also breaks ties of price.
  const std::vector<Track> tracks =
      policy == SimPolicy::Fight
          ? std::vector<Track>{Track::Speed, Track::Health}
          : std::vector<Track>{Track::Ink, Track::Speed, Track::Health, Track::Offline};
  int bought = 0;
  // Each round picks the cheapest affordable track afresh, because a purchase changes both the
  // balance and the price of the next level. Cheapest leaves after one purchase, Fight goes on
  // until nothing is affordable or the bound is reached.
  for (int guard = 0; guard < UpgradeManager::kMaxLevel; ++guard) {
    std::optional<Track> cheapest;
    int price = 0;
    for (Track t : tracks) {
      const int level = LevelOf(*upgrades, t);
      // A level below 1 would index the price list before its start, and a track at the top level
      // has nothing more to sell.
      if (level < 1 || level >= UpgradeManager::kMaxLevel) continue;
      const int p = PricesOf(*upgrades, t)[static_cast<size_t>(level - 1)];
      // The comparison is >= so that an equal price does not replace the earlier track. With 100
      // coins and prices Ink 60, Speed 40, Health 40, Speed replaces Ink and Health is passed
      // over.
      if (p > controller.Coins() || (cheapest && p >= price)) continue;
      cheapest = t;
      price = p;
    }
    if (!cheapest) break;
    const int before = LevelOf(*upgrades, *cheapest);
    Buy(*upgrades, *cheapest);
    if (LevelOf(*upgrades, *cheapest) == before) break;  // the panel refused: stop, do not spin
    ++bought;
    if (policy == SimPolicy::Cheapest) break;
  }
  return bought;
}

// The entry match m of the run draws: one made for the blueprint the level setup chose, walking
// the library from a place the seed picks; any entry on a cart of the scripted matches.
const StrokeEntry* ChooseEntry(const StrokeLibrary& library, const ProgressionSetup& setup,
                               int blueprint, int match) {
  // A named cart overrides both the blueprint and the seed. A name the library lacks gives null,
  // which PlayMatch turns into an error.
  if (!setup.cart.empty()) {
    for (const StrokeEntry& e : library.carts)
      if (e.name == setup.cart) return &e;
    return nullptr;
  }
  std::vector<const StrokeEntry*> fitting;
  for (const StrokeEntry& e : library.carts)
    if (BlueprintIndex(e.blueprint) == blueprint) fitting.push_back(&e);
  // When no entry was made for this blueprint, all entries become candidates, so null is left for
  // an empty library.
  if (fitting.empty())
    for (const StrokeEntry& e : library.carts) fitting.push_back(&e);
  if (fitting.empty()) return nullptr;
  // Neighbouring matches of one seed get neighbouring numbers, while neighbouring seeds start 7919
  // apart: seed 1 gives 7920 for match 1 and 7921 for match 2, seed 2 starts at 15839. The
  // remainder keeps the product small enough that it can't overflow, and makes seeds 1000003 apart
  // walk the same way.
  const uint64_t step = (setup.seed % 1000003) * 7919 + static_cast<uint64_t>(match);
  return fitting[CartIndexForSeed(step, fitting.size())];
}

// Plays one match on the scene that is already loaded and fills `m` step by step: purchases,
// drawing, fight, reward, then the way on to the next match. Returns an empty string on success or
// the problem as text; the fields filled before a problem stay set, so the caller can still report
// them.
std::string PlayMatch(SimEngine& sim, const ProgressionSetup& setup, const StrokeLibrary& library,
                      ProgressionMatch& m) {
  // Run before the controller, the drawing and the carts are looked up, since these belong to the
  // scene and are fetched anew for each match.
  sim.Frames(2);
  GameController* controller = GameController::inst.get();
  Draw* draw = controller ? controller->drawSystem.get() : nullptr;
  LevelManager* level = controller ? controller->levelManager.get() : nullptr;
  if (!draw || !level || !level->player || !level->enemy)
    return "the scene \"" + setup.scene + "\" set up no match with a drawing and two carts";
  // Taken before the fight. SummarizeProgression adds one for a win to get the count after the
  // match.
  m.winsBefore = controller->loadedData.gamesWin;
  m.boss = ABTestManager::instance && ABTestManager::instance->IsBossMatch(m.winsBefore);
  // Spending comes before the levels are recorded and before the drawing, so the recorded levels
  // are those the fight is played with.
  m.bought = Spend(setup.policy, *controller);
  // The wait is needed only if something was bought. Rounding up gives at least the full 1.5 s
  // when it is not a whole number of frames.
  if (m.bought > 0) sim.Frames(static_cast<int>(std::ceil(kAfterPurchase / SimEngine::kFrameDt)));
  if (const UpgradeManager* u = controller->upgradeManager.get()) {
    m.lvlInk = u->lvlInk;
    m.lvlSpeed = u->lvlSpeed;
    m.lvlHealth = u->lvlHealth;
    m.lvlOffline = u->lvlOffline;
  }
  Ref<Cart> player = level->player;
  Ref<Cart> enemy = level->enemy;
  m.opponent = controller->currEnemy.enemyIndex;
  m.opponentCart = enemy->gameObject().name;
  if (GameObject* arena = level->Arena()) m.arena = arena->name;
  // The match number goes into the choice, so a run without a fixed cart moves on through the
  // library as it proceeds.
  const StrokeEntry* entry =
      ChooseEntry(library, setup, controller->currEnemy.playerIndex, m.match);
  if (!entry) return setup.strokesFile + " has no entry to draw";
  m.cart = entry->name;

  // Looked up by type name and switched off before the drawing starts. A scene without such a
  // component simply skips this step.
  if (Component* promo = sim.engine().activeScene().FindObjectOfTypeName("MyHutui"))
    promo->gameObject().SetActive(false);
  // The entry is drawn at the player's cart, wherever the scene placed it.
  const Vector3 at = player->transform().position();
  if (std::string problem = sim.DrawEntry(*draw, *entry, {at.x, at.y}, true); !problem.empty())
    return problem;
  // Both carts were present before the drawing but are tested again, because the next steps use
  // them directly.
  if (!player || !enemy) return "a cart left the stage while the player drew";
  m.pieces = static_cast<int>(player->pieces.size());

  controller->StartFight();
  SimMatchResult fight;
  // Drive runs the fight up to the time limit and reports through `fight`, from which the outcome,
  // the kind of knock-out and the duration are copied.
  sim.Drive(*controller, player, enemy, setup.maxFightSeconds, fight);
  m.outcome = fight.outcome;
  m.knockOut = fight.knockOut;
  m.fightSeconds = fight.fightSeconds;
  if (m.outcome == SimOutcome::Win) {
    // The reward shows as a change of balance, so the wait ends as soon as the balance differs.
    // The deadline in unscaled time ends the loop if no change comes, and the match is then
    // recorded with the balance it has.
    const int before = controller->Coins();
    const double deadline = sim.engine().time().unscaledTime + kLongestRewardWait;
    while (controller->Coins() == before && sim.engine().time().unscaledTime < deadline)
      sim.Frames(1);
  }
  // Read before leaving the match, so the balance recorded belongs to this match and includes a
  // reward seen by the wait above.
  m.coins = controller->Coins();
  // The ways on a player takes: next after a win, restart after a loss or a stalled fight.
  if (m.outcome == SimOutcome::Win)
    controller->NextLevel();
  else if (m.outcome == SimOutcome::Lose)
    controller->RestartAfterLose();
  else
    controller->RestartWhilePlay();
  sim.Frames(1);  // the scene is loaded again at the end of the frame
  return {};
}

}  // namespace

// These names are used in the command line, the worker jobs, the progress lines and the reports.
// PolicyFromName compares against them, so a changed name changes parsing as well.
const char* PolicyName(SimPolicy policy) {
  switch (policy) {
    case SimPolicy::None:
      return "none";
    case SimPolicy::Cheapest:
      return "cheapest";
    case SimPolicy::Fight:
      return "fight";
  }
  return "none";
}

// The match is exact, including case and spaces. A new policy must be added to this list, or its
// name can be printed but not read back.
std::optional<SimPolicy> PolicyFromName(const std::string& name) {
  for (SimPolicy p : {SimPolicy::None, SimPolicy::Cheapest, SimPolicy::Fight})
    if (name == PolicyName(p)) return p;
  return std::nullopt;
}

bool ParsePolicyList(const std::string& text, std::vector<SimPolicy>& out, std::string& error) {
  out.clear();
  std::set<SimPolicy> seen;
  size_t start = 0;
  // The <= lets an empty last part be seen and refused: for "none," the second round starts at 5,
  // the size of the text, and finds "". Empty text fails the same way on its first round.
  while (start <= text.size()) {
    size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    const std::string part = text.substr(start, end - start);
    std::optional<SimPolicy> policy = PolicyFromName(part);
    if (!policy) {
      error = fmt::format("'{}' in '{}' is not a policy (none, cheapest, fight)", part, text);
      return false;
    }
    // A repeated policy is dropped, so "fight,none,fight" gives fight, none. RunSimProgression
    // relies on this to avoid playing the same player twice.
    if (seen.insert(*policy).second) out.push_back(*policy);
    start = end + 1;
  }
  return true;
}

void PlayProgression(SimEngine& sim, const ProgressionSetup& setup,
                     const std::function<void(const ProgressionMatch&)>& after) {
  // Reports a problem that comes before the first match as a match with outcome Error, so the
  // receiver of `after` hears of it in the same form as of one during play.
  auto fail = [&](int match, const std::string& problem) {
    ProgressionMatch m;
    m.policy = setup.policy;
    m.seed = setup.seed;
    m.match = match;
    m.outcome = SimOutcome::Error;
    m.error = problem;
    if (after) after(m);
  };
  std::string error;
  const StrokeLibrary* library = sim.Library(setup.strokesFile, error);
  if (!library) return fail(1, error);
  if (std::string problem = sim.Begin(setup.seed); !problem.empty()) return fail(1, problem);
  // The scene is loaded explicitly just once. After that each PlayMatch ends by asking the
  // controller for the next match, which leaves the scene ready for the following round.
  if (auto problem = sim.engine().scenes().LoadSceneNow(setup.scene)) return fail(1, *problem);
  for (int i = 1; i <= setup.matches; ++i) {
    ProgressionMatch m;
    m.policy = setup.policy;
    m.seed = setup.seed;
    m.match = i;
    // On a problem, the match keeps what PlayMatch had filled in and is passed on as the last of
    // the run. Later matches are not tried, since they would build on a match that did not finish.
    if (std::string problem = PlayMatch(sim, setup, *library, m); !problem.empty()) {
      m.outcome = SimOutcome::Error;
      m.error = problem;
      if (after) after(m);
      return;
    }
    if (after) after(m);
  }
}

// Writes one match as the prefix followed by compact JSON. Line breaks inside strings are escaped
// by dump, so a match always takes a single line, which the line by line reading in
// RunSimProgression depends on.
std::string ProgressLine(const ProgressionMatch& m) {
  Json j;
  j["policy"] = PolicyName(m.policy);
  j["seed"] = m.seed;
  j["match"] = m.match;
  j["winsBefore"] = m.winsBefore;
  j["boss"] = m.boss;
  j["opponent"] = m.opponent;
  j["opponentCart"] = m.opponentCart;
  j["arena"] = m.arena;
  j["cart"] = m.cart;
  j["pieces"] = m.pieces;
  // The order ink, speed, health, offline is the only thing that tells the levels apart;
  // ParseProgressLine reads them by position.
  j["levels"] = {m.lvlInk, m.lvlSpeed, m.lvlHealth, m.lvlOffline};
  j["bought"] = m.bought;
  j["outcome"] = OutcomeName(m.outcome);
  j["knockOut"] = KnockOutName(m.knockOut);
  j["fightSeconds"] = m.fightSeconds;
  j["coins"] = m.coins;
  j["error"] = m.error;
  return kProgressPrefix + j.dump();
}

// Accepts a line only when it is complete: the prefix at its start, a JSON object, every field
// present with a fitting type, and known names. Anything else gives nullopt, so other text among
// the output is passed over.
std::optional<ProgressionMatch> ParseProgressLine(const std::string& line) {
  const std::string_view prefix = kProgressPrefix;
  if (line.rfind(prefix, 0) != 0) return std::nullopt;
  // With exceptions turned off, malformed JSON yields a discarded value, which is not an object
  // and fails the next test.
  Json j = Json::parse(line.substr(prefix.size()), nullptr, false);
  if (!j.is_object()) return std::nullopt;
  ProgressionMatch m;
  // A missing field or a wrong type throws from at() or get(); the catch below turns it into
  // nullopt.
  try {
    std::optional<SimPolicy> policy = PolicyFromName(j.at("policy").get<std::string>());
    if (!policy) return std::nullopt;
    m.policy = *policy;
    m.seed = j.at("seed").get<uint64_t>();
    m.match = j.at("match").get<int>();
    m.winsBefore = j.at("winsBefore").get<int>();
    m.boss = j.at("boss").get<bool>();
    m.opponent = j.at("opponent").get<int>();
    m.opponentCart = j.at("opponentCart").get<std::string>();
    m.arena = j.at("arena").get<std::string>();
    m.cart = j.at("cart").get<std::string>();
    m.pieces = j.at("pieces").get<int>();
    const Json& levels = j.at("levels");
    // The size must be checked first, because indexing a constant JSON array past its end is
    // undefined.
    if (!levels.is_array() || levels.size() != 4) return std::nullopt;
    m.lvlInk = levels[0].get<int>();
    m.lvlSpeed = levels[1].get<int>();
    m.lvlHealth = levels[2].get<int>();
    m.lvlOffline = levels[3].get<int>();
    m.bought = j.at("bought").get<int>();
    // The name is compared with each known outcome. Without the flag, an unknown name would leave
    // the default Error in place and look like a real result. The knock-out below is handled
    // alike.
    bool known = false;
    for (SimOutcome o : {SimOutcome::Win, SimOutcome::Lose, SimOutcome::Timeout, SimOutcome::Error})
      if (j.at("outcome").get<std::string>() == OutcomeName(o)) m.outcome = o, known = true;
    if (!known) return std::nullopt;
    known = false;
    for (KnockOut k : {KnockOut::None, KnockOut::Spear, KnockOut::Floor, KnockOut::Fall})
      if (j.at("knockOut").get<std::string>() == KnockOutName(k)) m.knockOut = k, known = true;
    if (!known) return std::nullopt;
    m.fightSeconds = j.at("fightSeconds").get<double>();
    m.coins = j.at("coins").get<int>();
    m.error = j.at("error").get<std::string>();
  } catch (const Json::exception&) {
    return std::nullopt;
  }
  return m;
}

// Matches that ended in an error are not counted as played: 6 wins in 10 matches with 1 error give
// 6/9, about 0.67. With nothing played the rate is 0 rather than a division by zero.
double ProgressionBlock::winRate() const {
  const int played = matches - errors;
  return played > 0 ? static_cast<double>(wins) / played : 0;
}

// Works in two passes: the first counts outcomes per policy and block and remembers each player's
// last match there, the second turns those last matches into means. The result is ordered by
// policy, then by block.
std::vector<ProgressionBlock> SummarizeProgression(const std::vector<ProgressionMatch>& matches,
                                                   int blockSize) {
  // The size is used as a divisor below, so it must be at least 1.
  if (blockSize < 1) blockSize = 1;
  // Per policy and block: the last match of each player in the block.
  std::map<std::pair<SimPolicy, int>, ProgressionBlock> blocks;
  std::map<std::pair<SimPolicy, int>, std::map<uint64_t, const ProgressionMatch*>> lasts;
  for (const ProgressionMatch& m : matches) {
    // Match numbers start at 1: with blocks of 10, match 10 falls into block 0 and match 11 into
    // block 1. A number below 1 is treated as 1.
    const int index = (std::max(m.match, 1) - 1) / blockSize;
    ProgressionBlock& b = blocks[{m.policy, index}];
    b.policy = m.policy;
    b.first = index * blockSize + 1;
    // The nominal end of the block, even if the run stops earlier: 25 matches in blocks of 10 give
    // a last block of 21-30.
    b.last = b.first + blockSize - 1;
    ++b.matches;
    b.wins += m.outcome == SimOutcome::Win;
    b.losses += m.outcome == SimOutcome::Lose;
    b.timeouts += m.outcome == SimOutcome::Timeout;
    b.errors += m.outcome == SimOutcome::Error;
    b.bossMatches += m.boss;
    b.bossWins += m.boss && m.outcome == SimOutcome::Win;
    // The lookup creates a null entry for a player seen for the first time, so a player whose only
    // match in the block is an error still counts in `players`. The stored pointers refer to
    // elements of `matches`, which stays unchanged here.
    const ProgressionMatch*& last = lasts[{m.policy, index}][m.seed];
    // The highest match number wins, whatever the order of the input. Errors are left out because
    // their coins and levels may not have been filled in.
    if (m.outcome != SimOutcome::Error && (!last || m.match > last->match)) last = &m;
  }
  std::vector<ProgressionBlock> out;
  for (auto& [key, b] : blocks) {
    const auto& players = lasts[key];
    // Counts the players who have a last match; it can be smaller than `players`, and the means
    // are taken over it. Two players with 100 and 300 coins give a mean of 200 even if a third met
    // only an error.
    int n = 0;
    for (const auto& [seed, m] : players) {
      if (!m) continue;
      ++n;
      b.coins += m->coins;
      b.ink += m->lvlInk;
      b.speed += m->lvlSpeed;
      b.health += m->lvlHealth;
      b.offline += m->lvlOffline;
      // The wins after the match: those before it, plus one if it was won. 12 before and a win
      // count as 13.
      b.gamesWin += m->winsBefore + (m->outcome == SimOutcome::Win);
    }
    b.players = static_cast<int>(players.size());
    // Up to here the fields hold sums; this turns them into means. With no usable match they stay
    // 0.
    if (n > 0)
      for (double* v : {&b.coins, &b.ink, &b.speed, &b.health, &b.offline, &b.gamesWin}) *v /= n;
    out.push_back(b);
  }
  return out;
}

// Prints a heading each time the policy changes, so blocks of one policy must stand together, as
// SummarizeProgression delivers them.
std::string FormatProgressionTable(const std::vector<ProgressionBlock>& blocks) {
  std::string text;
  std::optional<SimPolicy> policy;
  for (const ProgressionBlock& b : blocks) {
    if (!policy || *policy != b.policy) {
      policy = b.policy;
      text += fmt::format("\npolicy {}:\n", PolicyName(b.policy));
      text += fmt::format("{:>9} {:>7} {:>5} {:>12} {:>6} {:>7} {:>5} {:>5} {:>6} {:>7} {:>6}\n",
                          "matches", "players", "win", "won/lost/to", "bosses", "coins", "ink",
                          "speed", "health", "offline", "wins");
    }
    // The widths repeat those of the heading above; the win column is 4 wide plus the percent sign
    // to fill its 5. Combined values such as "6/3/1" are formatted first, so they are padded as
    // one column.
    text += fmt::format(
        "{:>9} {:>7} {:>4.0f}% {:>12} {:>6} {:>7.0f} {:>5.1f} {:>5.1f} {:>6.1f} {:>7.1f} "
        "{:>6.1f}\n",
        fmt::format("{}-{}", b.first, b.last), b.players, 100 * b.winRate(),
        fmt::format("{}/{}/{}", b.wins, b.losses, b.timeouts),
        fmt::format("{}/{}", b.bossWins, b.bossMatches), b.coins, b.ink, b.speed, b.health,
        b.offline, b.gamesWin);
  }
  return text;
}

// The win rate is a fraction here, 0.6667 for two wins in three, while the table shows it in
// percent. The order of the values must follow the heading line.
std::string FormatProgressionCsv(const std::vector<ProgressionBlock>& blocks) {
  std::string text =
      "policy,first_match,last_match,players,matches,wins,losses,timeouts,errors,win_rate,"
      "boss_matches,boss_wins,mean_coins,mean_lvl_ink,mean_lvl_speed,mean_lvl_health,"
      "mean_lvl_offline,mean_wins\n";
  for (const ProgressionBlock& b : blocks)
    text += fmt::format(
        "{},{},{},{},{},{},{},{},{},{:.4f},{},{},{:.1f},{:.2f},{:.2f},{:.2f},{:.2f},{:.2f}\n",
        PolicyName(b.policy), b.first, b.last, b.players, b.matches, b.wins, b.losses, b.timeouts,
        b.errors, b.winRate(), b.bossMatches, b.bossWins, b.coins, b.ink, b.speed, b.health,
        b.offline, b.gamesWin);
  return text;
}

// Text without a comma, quote or line break is returned as it is. Otherwise it is put in quotes,
// inner quotes are doubled and a line break becomes a space, which keeps one match on one row:
// a,"b" becomes "a,""b""".
std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c == '\n' ? ' ' : c;
  }
  return quoted + "\"";
}

std::string FormatProgressionMatchCsv(const std::vector<ProgressionMatch>& matches) {
  std::string text =
      "policy,seed,match,wins_before,boss,opponent,opponent_cart,arena,cart,pieces,lvl_ink,"
      "lvl_speed,lvl_health,lvl_offline,bought,outcome,knock_out,fight_seconds,coins,error\n";
  // The names from the scene and the library and the error text may contain anything, so they go
  // through CsvField; the numbers and fixed names need no quoting.
  for (const ProgressionMatch& m : matches)
    text += fmt::format("{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{:.3f},{},{}\n",
                        PolicyName(m.policy), m.seed, m.match, m.winsBefore, m.boss ? 1 : 0,
                        m.opponent, CsvField(m.opponentCart), CsvField(m.arena), CsvField(m.cart),
                        m.pieces, m.lvlInk, m.lvlSpeed, m.lvlHealth, m.lvlOffline, m.bought,
                        OutcomeName(m.outcome), KnockOutName(m.knockOut), m.fightSeconds, m.coins,
                        CsvField(m.error));
  return text;
}

namespace {

const char* PolicyColour(SimPolicy p) {
  switch (p) {
    case SimPolicy::None:
      return "#7f7f7f";
    case SimPolicy::Cheapest:
      return "#1f77b4";
    case SimPolicy::Fight:
      return "#d62728";
  }
  return "#000000";
}

// A rounded-up scale top for values up to `v`.
double NiceTop(double v) {
  if (v <= 0) return 1;
  const double p = std::pow(10.0, std::floor(std::log10(v)));
  for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
    if (m * p >= v) return m * p;
  return 10 * p;
}

}  // namespace

// Builds the SVG as text: three panels one below the other over a shared match axis, with a line
// per policy in each, and a legend on the right. All positions follow from the constants below.
std::string FormatProgressionChart(const std::vector<ProgressionBlock>& blocks,
                                   const std::string& title) {
  constexpr int kWidth = 900, kLeft = 70, kRight = 160, kPanel = 190, kGap = 50, kTop = 60;
  const int plotWidth = kWidth - kLeft - kRight;
  // Starts at 1 so that the horizontal scale has no division by zero when there are no blocks.
  int lastMatch = 1;
  // Policies in the order they first appear; the lines and the legend both use this order.
  std::vector<SimPolicy> policies;
  for (const ProgressionBlock& b : blocks) {
    lastMatch = std::max(lastMatch, b.last);
    if (std::find(policies.begin(), policies.end(), b.policy) == policies.end())
      policies.push_back(b.policy);
  }
  // A panel takes its values from a block through `value`. An empty `second` means that the panel
  // has one line per policy.
  struct Panel {
    std::string name;
    std::function<double(const ProgressionBlock&)> value;
    double top;
    bool percent;
    std::function<double(const ProgressionBlock&)> second;  // dashed, same scale
  };
  double coinsTop = 0, levelTop = 0;
  for (const ProgressionBlock& b : blocks) {
    coinsTop = std::max(coinsTop, b.coins);
    levelTop = std::max({levelTop, b.speed, b.health, b.ink, b.offline});
  }
  std::vector<Panel> panels = {
      {"win rate per 10 matches", [](const ProgressionBlock& b) { return 100 * b.winRate(); }, 100,
       true, nullptr},
      {"coins held after the block (mean)", [](const ProgressionBlock& b) { return b.coins; },
       NiceTop(coinsTop), false, nullptr},
      {"Speed (solid) and Health (dashed) level (mean)",
       [](const ProgressionBlock& b) { return b.speed; }, NiceTop(levelTop), false,
       [](const ProgressionBlock& b) { return b.health; }},
  };
  // With three panels this is 60 + 3 * 240 + 20 = 800.
  const int height = kTop + static_cast<int>(panels.size()) * (kPanel + kGap) + 20;
  std::string svg = fmt::format(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{}\" height=\"{}\" "
      "font-family=\"sans-serif\" font-size=\"12\">\n<rect width=\"100%\" height=\"100%\" "
      "fill=\"white\"/>\n<text x=\"{}\" y=\"24\" font-size=\"15\">{}</text>\n",
      kWidth, height, kLeft, EscapeXml(title));
  // Match m covers the strip from m - 1 to m, and its point lies in the middle. With 200 matches
  // on 670 units, match 1 lies at 70 + 670 * 0.5 / 200, about 71.7.
  auto xOf = [&](double match) {
    return kLeft + plotWidth * (match - 0.5) / static_cast<double>(lastMatch);
  };
  for (size_t p = 0; p < panels.size(); ++p) {
    const Panel& panel = panels[p];
    const int top = kTop + static_cast<int>(p) * (kPanel + kGap);
    // SVG counts y downwards, so the value is subtracted from the bottom edge. Values above the
    // top are held at the frame: 50 of 100 lies 95 units above the bottom.
    auto yOf = [&](double v) { return top + kPanel - kPanel * std::min(v, panel.top) / panel.top; };
    svg += fmt::format("<text x=\"{}\" y=\"{}\" font-weight=\"bold\">{}</text>\n", kLeft, top - 8,
                       EscapeXml(panel.name));
    svg += fmt::format(
        "<rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" fill=\"none\" stroke=\"#999\"/>\n",
        kLeft, top, plotWidth, kPanel);
    // Five grid lines at quarters of the scale: a top of 500 is labelled 0, 125, 250, 375 and 500.
    for (int tick = 0; tick <= 4; ++tick) {
      const double v = panel.top * tick / 4;
      svg += fmt::format(
          "<line x1=\"{}\" x2=\"{}\" y1=\"{:.1f}\" y2=\"{:.1f}\" stroke=\"#eee\"/>\n<text x=\"{}\" "
          "y=\"{:.1f}\" text-anchor=\"end\">{}{}</text>\n",
          kLeft, kLeft + plotWidth, yOf(v), yOf(v), kLeft - 6, yOf(v) + 4, fmt::format("{:g}", v),
          panel.percent ? " %" : "");
    }
    // Marks the 50 % level, where wins and other results balance.
    if (panel.percent)
      svg += fmt::format(
          "<line x1=\"{}\" x2=\"{}\" y1=\"{:.1f}\" y2=\"{:.1f}\" stroke=\"#444\" "
          "stroke-dasharray=\"6 4\"/>\n",
          kLeft, kLeft + plotWidth, yOf(50), yOf(50));
    // Aims at about ten labels on multiples of the block size: 200 matches give a step of 20,
    // while 50 give 0 after the integer division and fall back to 10, without which the loop would
    // not advance. Adding 0.5 puts label m at the end of match m, and label 0 on the left edge.
    for (int m = 0; m <= lastMatch; m += std::max(kBlock, lastMatch / 10 / kBlock * kBlock))
      svg += fmt::format("<text x=\"{:.1f}\" y=\"{}\" text-anchor=\"middle\">{}</text>\n",
                         xOf(m + 0.5), top + kPanel + 15, m);
    for (SimPolicy policy : policies) {
      for (int line = 0; line < (panel.second ? 2 : 1); ++line) {
        const auto& value = line == 0 ? panel.value : panel.second;
        std::string points;
        for (const ProgressionBlock& b : blocks) {
          if (b.policy != policy) continue;
          // A block is drawn at its middle: matches 1 to 10 at 5.5.
          points += fmt::format("{:.1f},{:.1f} ", xOf((b.first + b.last) / 2.0), yOf(value(b)));
        }
        svg += fmt::format(
            "<polyline points=\"{}\" fill=\"none\" stroke=\"{}\" stroke-width=\"2\"{}/>\n", points,
            PolicyColour(policy), line == 1 ? " stroke-dasharray=\"5 3\"" : "");
      }
    }
    svg += fmt::format("<text x=\"{}\" y=\"{}\" text-anchor=\"middle\">match</text>\n",
                       kLeft + plotWidth / 2, top + kPanel + 30);
  }
  for (size_t i = 0; i < policies.size(); ++i) {
    const int y = kTop + 10 + static_cast<int>(i) * 20;
    svg += fmt::format(
        "<line x1=\"{}\" x2=\"{}\" y1=\"{}\" y2=\"{}\" stroke=\"{}\" stroke-width=\"3\"/>\n<text "
        "x=\"{}\" y=\"{}\">{}</text>\n",
        kWidth - kRight + 15, kWidth - kRight + 40, y, y, PolicyColour(policies[i]),
        kWidth - kRight + 46, y + 4, PolicyName(policies[i]));
  }
  svg += "</svg>\n";
  return svg;
}

namespace {

// Closing before the test matters, because buffered text may fail to reach the file only then. A
// file that could not be opened also leaves the stream failed and returns false.
bool WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  return static_cast<bool>(out);
}

// Runs in the worker, on the worker's own arguments. Whatever is read from `args` here must
// therefore be passed on in the `argv` that RunSimProgression builds.
ProgressionSetup SetupOf(const SimArgs& args, SimPolicy policy, uint64_t seed) {
  ProgressionSetup setup;
  setup.policy = policy;
  setup.seed = seed;
  setup.matches = args.progression;
  setup.strokesFile = StrokesFile(args);
  setup.cart = args.cart;
  setup.maxFightSeconds = args.maxFightSeconds;
  setup.scene = args.scene;
  return setup;
}

// The worker's side: takes jobs of the form POLICY:SEED from standard input and answers each with
// one progress line per match. One engine serves all jobs, and PlayProgression begins it anew with
// the job's seed. The log setting is put back at the end.
int Serve(const SimArgs& args, std::ostream& out) {
  const bool stderrWas = Log::StderrEnabled();
  Log::SetStderrEnabled(false);
  SimEngine sim(args.assetDir);
  ServeWorkerJobs(std::cin, out, [&](const std::string& job, std::ostream& answer) {
    const size_t colon = job.find(':');
    std::vector<SimPolicy> policy;
    std::string error;
    uint64_t seed = 0;
    // Exactly one policy and a seed of digits only are accepted. The digit test is needed since
    // stoull would also take leading spaces, a sign or trailing letters. A bad job is answered
    // with an Error match, and the worker goes on to the next.
    if (colon == std::string::npos || !ParsePolicyList(job.substr(0, colon), policy, error) ||
        policy.size() != 1 || job.size() == colon + 1 ||
        job.find_first_not_of("0123456789", colon + 1) != std::string::npos) {
      ProgressionMatch m;
      m.outcome = SimOutcome::Error;
      m.error = "the job '" + job + "' must be POLICY:SEED";
      answer << ProgressLine(m) << "\n";
      return;
    }
    seed = std::stoull(job.substr(colon + 1));
    PlayProgression(sim, SetupOf(args, policy[0], seed),
                    [&](const ProgressionMatch& m) { answer << ProgressLine(m) << "\n"; });
  });
  Log::SetStderrEnabled(stderrWas);
  return kSimOk;
}

}  // namespace

// Checks everything that can be checked before starting workers, so a wrong argument gives one
// message instead of one failure per player. It then runs the jobs, completes broken answers with
// an Error match, prints the summary and writes the requested files.
int RunSimProgression(const SimArgs& given, std::ostream& out, std::ostream& err) {
  SimArgs args = given;
  if (!args.maxSecondsGiven) args.maxFightSeconds = kProgressionFightSeconds;
  auto fail = [&](const std::string& message) {
    err << "sim: " << message << "\n";
    return static_cast<int>(kSimBadInput);
  };
  if (args.progression < 1 || args.progression > kMaxMatches)
    return fail(
        fmt::format("--progression: {} must be from 1 to {}", args.progression, kMaxMatches));
  // A worker turns off here, after the one check it shares with the parent. The checks below
  // concern options the parent has dealt with and does not pass on.
  if (args.worker) return Serve(args, out);
  if (args.seeds < 1 || args.seeds > kMaxPlayers)
    return fail(fmt::format("--seeds: {} players must be from 1 to {}", args.seeds, kMaxPlayers));
  if (args.jobs < 0 || args.jobs > kMaxJobs)
    return fail(
        fmt::format("--jobs: {} must be from 1 to {} (0: one per core)", args.jobs, kMaxJobs));
  // Written as a negation so that a NaN, for which every comparison is false, is refused too.
  if (!(args.maxFightSeconds > 0) || args.maxFightSeconds > 3600)
    return fail(
        fmt::format("--max-seconds: {} must be above 0 and at most 3600", args.maxFightSeconds));
  if (!args.opponents.empty())
    return fail("--opponents: a progression meets the opponents the level setup chooses");
  if (args.wins != kPastScriptedWins)
    return fail("--wins: a progression starts from a first launch and counts its own wins");
  if (!args.one.empty()) return fail("--one: not with --progression");
  std::vector<SimPolicy> policies;
  std::string error;
  if (!ParsePolicyList(args.policies, policies, error)) return fail("--policies: " + error);
  const std::string strokes = StrokesFile(args);
  // Loaded here only to check the file and the cart name; the workers get the path and load the
  // library themselves.
  std::optional<StrokeLibrary> library = StrokeLibrary::Load(strokes, "", error);
  if (!library) return fail("--strokes: " + error);
  if (library->carts.empty()) return fail("--strokes: " + strokes + " has no carts");
  if (!args.cart.empty() && std::none_of(library->carts.begin(), library->carts.end(),
                                         [&](const StrokeEntry& e) { return e.name == args.cart; }))
    return fail("--cart: " + strokes + " has no entry named \"" + args.cart + "\"");
  {
    // Tries the scene once in a headless engine with the log silenced. The inner block destroys
    // the engine before the log setting is restored, so its shutdown is silent as well.
    const bool stderrWas = Log::StderrEnabled();
    Log::SetStderrEnabled(false);
    std::optional<std::string> problem;
    {
      EngineOptions options;
      options.headless = true;
      options.assetDir = args.assetDir;
      Engine engine(options);
      RegisterAllTypes(engine.registry());
      problem = engine.scenes().LoadSceneNow(args.scene);
    }
    Log::SetStderrEnabled(stderrWas);
    if (problem) return fail("--scene: " + *problem);
  }

  const std::string program = args.binary.empty() ? ThisProgram() : args.binary;
  if (program.empty()) return fail("cannot find this program to start the workers");
  // The command line of a worker. The time limit is the one settled above, and the default format
  // writes the shortest text that reads back as the same number.
  std::vector<std::string> argv = {program,
                                   "sim",
                                   "--worker",
                                   "--progression",
                                   fmt::format("{}", args.progression),
                                   "--strokes",
                                   strokes,
                                   "--max-seconds",
                                   fmt::format("{}", args.maxFightSeconds),
                                   "--scene",
                                   args.scene};
  if (!args.cart.empty()) argv.insert(argv.end(), {"--cart", args.cart});
  if (!args.assetDir.empty()) argv.insert(argv.end(), {"--asset-dir", args.assetDir});
  std::vector<std::string> jobs;
  // Runs parallel to `jobs`: entry i names the player of job i, which is how an answer without a
  // readable match is still assigned to its player.
  std::vector<std::pair<SimPolicy, uint64_t>> players;
  for (SimPolicy policy : policies)
    for (int s = 0; s < args.seeds; ++s) {
      // Each policy gets the same seeds, so policies are compared on equal terms. A first seed of
      // 5 and 3 players give 5, 6 and 7.
      const uint64_t seed = args.firstSeed + static_cast<uint64_t>(s);
      players.push_back({policy, seed});
      jobs.push_back(fmt::format("{}:{}", PolicyName(policy), seed));
    }
  int workers = args.jobs;
  // The standard allows hardware_concurrency to return 0 when the number is unknown, hence the
  // minimum of 1.
  if (workers == 0) workers = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));

  const auto started = std::chrono::steady_clock::now();
  const std::vector<JobAnswer> answers =
      RunWorkerJobs(argv, jobs, workers, [&](size_t done, size_t total) {
        if (!args.progress) return;
        // The carriage return rewrites the same line, and the escape sequence clears what a longer
        // earlier text left behind.
        err << "\r" << done << "/" << total << " players\033[K" << std::flush;
      });
  if (args.progress) err << "\r\033[K" << std::flush;
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

  std::vector<ProgressionMatch> matches;
  std::map<std::string, int> errors;
  for (size_t i = 0; i < answers.size(); ++i) {
    std::vector<ProgressionMatch> mine;
    std::istringstream lines(answers[i].output);
    for (std::string line; std::getline(lines, line);)
      if (auto m = ParseProgressLine(line)) mine.push_back(*m);
    // An answer is complete if its last match is an Error or has reached the requested number.
    // Otherwise an Error match is added after the last one read: with 200 requested and 57 read,
    // it is match 58. An answer with no readable match gets match 1.
    if (!answers[i].answered || mine.empty() ||
        (mine.back().outcome != SimOutcome::Error && mine.back().match < args.progression)) {
      ProgressionMatch m;
      m.policy = players[i].first;
      m.seed = players[i].second;
      m.match = mine.empty() ? 1 : mine.back().match + 1;
      m.outcome = SimOutcome::Error;
      m.error = answers[i].answered ? "the worker's answer ended early" : answers[i].error;
      mine.push_back(m);
    }
    // The key contains policy, seed and match, so each stopped player has its own message, and the
    // map prints them in sorted order.
    for (const ProgressionMatch& m : mine)
      if (m.outcome == SimOutcome::Error)
        ++errors[fmt::format("{} {}: match {}: {}", PolicyName(m.policy), m.seed, m.match,
                             m.error)];
    matches.insert(matches.end(), mine.begin(), mine.end());
  }
  const std::vector<ProgressionBlock> blocks = SummarizeProgression(matches, kBlock);
  out << fmt::format("Progression: {} players per policy, {} matches each from a first launch.\n",
                     args.seeds, args.progression);
  out << FormatProgressionTable(blocks);
  double gameSeconds = 0;
  // Sums the simulated fight time, which the line below shows next to the time that really passed.
  for (const ProgressionMatch& m : matches) gameSeconds += m.fightSeconds;
  out << fmt::format("\n{} matches of {} players in {:.1f} s, {} at a time ({:.0f} s of fights)\n",
                     matches.size(), players.size(), wall,
                     std::min<size_t>(static_cast<size_t>(workers), players.size()), gameSeconds);
  if (!errors.empty()) {
    out << "players stopped by an error:\n";
    for (const auto& [message, count] : errors) out << "  " << message << "\n";
  }
  const std::string title = fmt::format(
      "lancers sim --progression {}: {} players per policy (seeds from {}), fights capped at {} s",
      args.progression, args.seeds, args.firstSeed, args.maxFightSeconds);
  // The files are written after the table, so a failed write does not cost the printed result. The
  // first failure ends the run, and the files after it are not written.
  if (!args.csvFile.empty() && !WriteText(args.csvFile, FormatProgressionCsv(blocks))) {
    err << "sim: --csv: cannot write " << args.csvFile << "\n";
    return kSimWriteFailed;
  }
  if (!args.matchCsvFile.empty() &&
      !WriteText(args.matchCsvFile, FormatProgressionMatchCsv(matches))) {
    err << "sim: --match-csv: cannot write " << args.matchCsvFile << "\n";
    return kSimWriteFailed;
  }
  if (!args.chartFile.empty() &&
      !WriteText(args.chartFile, FormatProgressionChart(blocks, title))) {
    err << "sim: --chart: cannot write " << args.chartFile << "\n";
    return kSimWriteFailed;
  }
  // A run in which some players stopped still prints and writes everything; the exit code tells it
  // from a complete one.
  return errors.empty() ? kSimOk : kSimSomeFailed;
}

}  // namespace lancers
