/*
 * Plays a simulated match from a setup to a result, and turns results into single lines of text
 * and back. PlaySimMatch wraps PlayOn, which checks the setup, starts the engine over, writes a
 * progress record, loads the scene, draws the cart and drives the fight. A step that fails returns
 * its problem as text, which becomes an Error outcome. The order is fixed: starting over empties
 * the store, so the record is written after that and before the scene that reads it is loaded.
 */
#include "app/SimMatch.h"

#include <fmt/format.h>

#include <algorithm>
#include <numeric>

#include "app/SimEngine.h"
#include "app/StrokeLibrary.h"
#include "drawing/Cart.h"
#include "drawing/Draw.h"
#include "match/GameController.h"
#include "match/LevelManager.h"
#include "match/SaveGame.h"
#include "platform/core/Engine.h"
#include "platform/core/Json.h"
#include "platform/core/JsonRecord.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/system/Prefs.h"
#include "services/GameData.h"

namespace lancers {
namespace {

// The progress record the match reads at its start: the wins, and a kept pairing that names the
// blueprint drawn on and the opponent. The level setup ignores it in the scripted first
// matches, and the opponent part in a boss match, where it would index the bosses.
void WriteRecord(const SimMatchSetup& setup, const StrokeEntry& entry) {
  // As many games played as won: the record of a player without a loss.
  SaveGame record;
  record.gamesWin = setup.wins;
  record.gamesPlayed = setup.wins;
  record.lvlInk = entry.inkLevel;
  PairPlayerEnemy kept;
  kept.playerIndex = BlueprintIndex(entry.blueprint);
  kept.enemyIndex = setup.opponent;
  // Opponent 17 is named "EnemyCart_17". When the scene chooses, the index stays -1 and the name
  // keeps its default.
  if (setup.opponent != kSceneChoosesOpponent)
    kept.enemyName = fmt::format("EnemyCart_{}", setup.opponent);
  record.enemyData = kept;
  Prefs::SetString(GameController::kSettingsKey, JsonRecord::ToJson(record));
  Prefs::Save();
}

// Returns an empty string on success. `began` tells the caller whether Begin succeeded, and so
// whether there is an engine to ask for its time. What was filled into `result` before a failure
// stays there.
std::string PlayOn(SimEngine& sim, const SimMatchSetup& setup, SimMatchResult& result,
                   bool& began) {
  // -1 passes as the scene's choice, while -2 and kOpponentTemplates itself are refused. These
  // checks come before Begin, so a bad setup costs no engine start.
  if ((setup.opponent < 0 && setup.opponent != kSceneChoosesOpponent) ||
      setup.opponent >= LevelManager::kOpponentTemplates)
    return fmt::format("opponent {} is not a template number from 0 to {}", setup.opponent,
                       LevelManager::kOpponentTemplates - 1);
  if (setup.wins < 0) return fmt::format("wins {} is below 0", setup.wins);
  std::string error;
  const StrokeLibrary* library = sim.Library(setup.strokesFile, error);
  if (!library) return error;
  if (library->carts.empty()) return setup.strokesFile + ": the library has no carts";
  // The library lives in a map inside `sim` that Begin leaves alone, so this pointer holds for the
  // whole match. The list is known not to be empty here.
  const StrokeEntry* entry = &library->carts[CartIndexForSeed(setup.seed, library->carts.size())];
  if (!setup.cart.empty()) {
    auto named = std::find_if(library->carts.begin(), library->carts.end(),
                              [&](const StrokeEntry& e) { return e.name == setup.cart; });
    if (named == library->carts.end())
      return setup.strokesFile + " has no entry named \"" + setup.cart + "\"";
    entry = &*named;
  }
  // Set before the engine starts, so a match that fails later still tells which cart it was to
  // draw.
  result.cart = entry->name;

  if (std::string problem = sim.Begin(setup.seed); !problem.empty()) return problem;
  began = true;
  Engine& engine = sim.engine();
  WriteRecord(setup, *entry);
  if (auto problem = engine.scenes().LoadSceneNow(setup.scene)) return *problem;
  sim.Frames(2);
  // Looked up only after the frames above, and tested link by link, since `scene` may name one
  // that sets up no match.
  GameController* controller = GameController::inst.get();
  Draw* draw = controller ? controller->drawSystem.get() : nullptr;
  LevelManager* level = controller ? controller->levelManager.get() : nullptr;
  if (!draw || !level || !level->player || !level->enemy)
    return "the scene \"" + setup.scene + "\" set up no match with a drawing and two carts";
  Ref<Cart> player = level->player;
  Ref<Cart> enemy = level->enemy;
  // Replaces the requested number with the one the level setup used, which is how a request of -1
  // ends up with a real index.
  result.opponent = controller->currEnemy.enemyIndex;
  result.opponentCart = enemy->gameObject().name;
  if (GameObject* arena = level->Arena()) result.arena = arena->name;

  // The cross-promotion corner takes presses; a player draws around it, a library stroke that
  // starts under it cannot.
  if (Component* promo = engine.activeScene().FindObjectOfTypeName("MyHutui"))
    promo->gameObject().SetActive(false);
  // The strokes are placed relative to where the cart stands now.
  const Vector3 at = player->transform().position();
  // With `false`, a press that starts no stroke fails the match instead of leaving a half-drawn
  // cart to fight.
  if (std::string problem = sim.DrawEntry(*draw, *entry, {at.x, at.y}, false); !problem.empty())
    return problem;
  // Drawing can take a cart off the stage, so both refs are tested again before use.
  if (!player || !enemy) return "a cart left the stage while the player drew";

  // Counted before the fight, so it tells what was drawn and not what the fight left.
  result.pieces = static_cast<int>(player->pieces.size());
  controller->StartFight();
  // Drive loops only while the state is `play`, so it has to follow StartFight.
  sim.Drive(*controller, player, enemy, setup.maxFightSeconds, result, setup.heldDrive);
  return {};
}

// Reads a name back by comparing it with what `nameOf` writes, so each spelling exists once. A new
// enumerator must also join the list its caller passes, or lines that carry it are refused.
template <class E>
std::optional<E> FromName(const std::string& name, std::initializer_list<E> values,
                          const char* (*nameOf)(E)) {
  for (E v : values)
    if (name == nameOf(v)) return v;
  return std::nullopt;
}

}  // namespace

// These names are also the stored form in result lines, so renaming one changes what
// ParseResultLine accepts.
const char* OutcomeName(SimOutcome outcome) {
  switch (outcome) {
    case SimOutcome::Win:
      return "win";
    case SimOutcome::Lose:
      return "lose";
    case SimOutcome::Timeout:
      return "timeout";
    case SimOutcome::Error:
      return "error";
  }
  return "error";
}

const char* KnockOutName(KnockOut knockOut) {
  switch (knockOut) {
    case KnockOut::None:
      return "none";
    case KnockOut::Spear:
      return "spear";
    case KnockOut::Floor:
      return "floor";
    case KnockOut::Fall:
      return "fall";
  }
  return "none";
}

// With 10 entries the stride starts at 10 / 3 + 1 = 4 and moves past 4, 5 and 6, which share
// factors with 10, to 7. Seeds 1, 2, 3, 4 then draw entries 0, 7, 4, 1, and ten seeds in a row
// draw each entry once.
size_t CartIndexForSeed(uint64_t seed, size_t libraryEntries) {
  if (libraryEntries == 0) return 0;
  // The smallest stride above a third of the library that shares no factor with its size.
  size_t stride = libraryEntries / 3 + 1;
  while (std::gcd(stride, libraryEntries) != 1) ++stride;
  // Seeds 0 and 1 both draw entry 0.
  const uint64_t step = seed == 0 ? 0 : seed - 1;
  // Reducing the step first keeps the product small even for the largest seeds.
  return static_cast<size_t>((step % libraryEntries) * stride % libraryEntries);
}

SimMatchResult PlaySimMatch(SimEngine& sim, const SimMatchSetup& setup) {
  SimMatchResult result;
  // Opponent and seed are set up front, so a match that fails early can still be identified.
  result.opponent = setup.opponent;
  result.seed = setup.seed;
  bool began = false;
  if (std::string problem = PlayOn(sim, setup, result, began); !problem.empty()) {
    result.outcome = SimOutcome::Error;
    result.error = problem;
  }
  // Every match starts the engine's clocks over, so its game time is where they stand.
  if (began) result.gameSeconds = sim.engine().time().unscaledTime;
  return result;
}

// The engine and its scratch folder are gone when this returns.
SimMatchResult PlaySimMatch(const SimMatchSetup& setup) {
  SimEngine sim(setup.assetDir);
  return PlaySimMatch(sim, setup);
}

void PlaySimMatchesOnOneEngine(const SimMatchSetup& setup, int count,
                               const std::function<void(int, const SimMatchResult&)>& after) {
  SimEngine sim(setup.assetDir);
  // A failed match does not end the series; `after` gets its Error result like the others. A
  // `count` of 0 or less plays nothing.
  for (int i = 0; i < count; ++i) {
    const SimMatchResult result = PlaySimMatch(sim, setup);
    if (after) after(i, result);
  }
}

// peakRssKiB is not written, so a result read back has 0 there. dump() without an indent escapes
// line breaks inside strings, which keeps the result on one line whatever the error text holds.
std::string ResultLine(const SimMatchResult& r) {
  Json j;
  j["opponent"] = r.opponent;
  j["seed"] = r.seed;
  j["outcome"] = OutcomeName(r.outcome);
  j["knockOut"] = KnockOutName(r.knockOut);
  j["fightSeconds"] = r.fightSeconds;
  j["gameSeconds"] = r.gameSeconds;
  j["cart"] = r.cart;
  j["opponentCart"] = r.opponentCart;
  j["pieces"] = r.pieces;
  j["arena"] = r.arena;
  j["error"] = r.error;
  return kResultPrefix + j.dump();
}

std::optional<SimMatchResult> ParseResultLine(const std::string& line) {
  const std::string_view prefix = kResultPrefix;
  // The prefix tells result lines from other output; a line without it gives nullopt.
  if (line.rfind(prefix, 0) != 0) return std::nullopt;
  // The `false` makes a syntax error return a discarded value instead of throwing, and the object
  // test below catches that.
  Json j = Json::parse(line.substr(prefix.size()), nullptr, false);
  if (!j.is_object()) return std::nullopt;
  SimMatchResult r;
  // at() throws on a missing key and get() on a wrong type; either one rejects the whole line, so
  // no half-filled result gets out.
  try {
    r.opponent = j.at("opponent").get<int>();
    r.seed = j.at("seed").get<uint64_t>();
    auto outcome = FromName<SimOutcome>(
        j.at("outcome").get<std::string>(),
        {SimOutcome::Win, SimOutcome::Lose, SimOutcome::Timeout, SimOutcome::Error}, OutcomeName);
    auto knockOut = FromName<KnockOut>(
        j.at("knockOut").get<std::string>(),
        {KnockOut::None, KnockOut::Spear, KnockOut::Floor, KnockOut::Fall}, KnockOutName);
    if (!outcome || !knockOut) return std::nullopt;
    r.outcome = *outcome;
    r.knockOut = *knockOut;
    r.fightSeconds = j.at("fightSeconds").get<double>();
    r.gameSeconds = j.at("gameSeconds").get<double>();
    r.cart = j.at("cart").get<std::string>();
    // The one key that may be absent: it then reads as an empty name.
    r.opponentCart = j.value("opponentCart", std::string());
    r.pieces = j.at("pieces").get<int>();
    r.arena = j.at("arena").get<std::string>();
    r.error = j.at("error").get<std::string>();
  } catch (const Json::exception&) {
    return std::nullopt;
  }
  return r;
}

}  // namespace lancers
