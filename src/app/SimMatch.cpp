#include "app/SimMatch.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <filesystem>
#include <memory>
#include <numeric>
#include <system_error>

#include "app/RegisterTypes.h"
#include "app/SessionHookBinding.h"
#include "app/StrokeLibrary.h"
#include "drawing/Cart.h"
#include "drawing/Draw.h"
#include "drawing/Piece.h"
#include "match/GameController.h"
#include "match/LevelManager.h"
#include "match/SaveGame.h"
#include "platform/core/Engine.h"
#include "platform/core/Json.h"
#include "platform/core/JsonRecord.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/input/SessionPlayer.h"
#include "platform/input/SessionPump.h"
#include "platform/render/LineRenderer.h"
#include "platform/system/Log.h"
#include "platform/system/LogCapture.h"
#include "platform/system/Prefs.h"
#include "services/GameData.h"
#include "services/ServicesSetup.h"

namespace lancers {
namespace {

constexpr float kFrameDt = 1.0f / 60.0f;
constexpr int kRestFrames = 3;
constexpr double kSettleSeconds = 0.6;
constexpr double kLongestStrokeWait = 10;
// The drive: the finger shuttles between two screen columns; any 100 px of travel is full speed.
constexpr float kLeftColumn = 150, kRightColumn = 390, kFingerRow = 300;
constexpr float kFingerStep = 30;  // pixels per frame
// A charge lasts at least kMinCharge; it is stuck once the seat has made less than kHeadway
// toward the opponent over the last kStuckWindow, and then the finger backs off for
// kBackOffSeconds before charging again.
constexpr double kMinCharge = 1.5;
constexpr double kStuckWindow = 0.75;
constexpr float kHeadway = 0.5f;
constexpr double kBackOffSeconds = 1.5;
// The fight camera and the projection blend take over in the first moments of the fight.
constexpr double kDriveDelay = 1.0;

SessionEvent Pointer(PointerAction action, CoordinateSpace space, Vector2 at) {
  SessionEvent e;
  e.kind = SessionEventKind::Pointer;
  e.pointer = action;
  e.space = space;
  e.position = at;
  return e;
}

// A data folder of its own, so a match never reads or writes anyone's saves.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lancers-sim-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

class Match {
 public:
  explicit Match(const SimMatchSetup& setup) : setup_(setup) {}
  ~Match() {
    pump_.reset();
    engine_.reset();
    GameData::ResetCache();
  }

  // The first match opens the engine; each later one reloads the match scene on it, as the
  // game's own ways out of a match do.
  SimMatchResult PlayNext() {
    result_ = {};
    result_.opponent = setup_.opponent;
    result_.seed = setup_.seed;
    const double started = engine_ ? engine_->time().unscaledTime : 0;
    if (std::string problem = Run(); !problem.empty()) {
      result_.outcome = SimOutcome::Error;
      result_.error = problem;
    }
    if (engine_) result_.gameSeconds = engine_->time().unscaledTime - started;
    return result_;
  }

 private:
  std::string Run() {
    if ((setup_.opponent < 0 && setup_.opponent != kSceneChoosesOpponent) ||
        setup_.opponent >= LevelManager::kOpponentTemplates)
      return fmt::format("opponent {} is not a template number from 0 to {}", setup_.opponent,
                         LevelManager::kOpponentTemplates - 1);
    if (setup_.wins < 0) return fmt::format("wins {} is below 0", setup_.wins);
    if (!library_) {
      std::string error;
      library_ = StrokeLibrary::Load(setup_.strokesFile, "", error);
      if (!library_) return error;
    }
    if (library_->carts.empty()) return setup_.strokesFile + ": the library has no carts";
    const StrokeEntry* entry =
        &library_->carts[CartIndexForSeed(setup_.seed, library_->carts.size())];
    if (!setup_.cart.empty()) {
      auto named = std::find_if(library_->carts.begin(), library_->carts.end(),
                                [&](const StrokeEntry& e) { return e.name == setup_.cart; });
      if (named == library_->carts.end())
        return setup_.strokesFile + " has no entry named \"" + setup_.cart + "\"";
      entry = &*named;
    }
    result_.cart = entry->name;
    if (scratch_.path().empty()) return "cannot make a scratch data folder";

    if (!engine_)
      if (std::string problem = Open(); !problem.empty()) return problem;
    WriteRecord(*entry);
    if (auto problem = engine_->scenes().LoadSceneNow(setup_.scene)) return *problem;
    Frames(2);
    GameController* controller = GameController::inst.get();
    Draw* draw = controller ? controller->drawSystem.get() : nullptr;
    LevelManager* level = controller ? controller->levelManager.get() : nullptr;
    if (!draw || !level || !level->player || !level->enemy)
      return "the scene \"" + setup_.scene + "\" set up no match with a drawing and two carts";
    Ref<Cart> player = level->player;
    Ref<Cart> enemy = level->enemy;
    result_.opponent = controller->currEnemy.enemyIndex;
    result_.opponentCart = enemy->gameObject().name;
    if (GameObject* arena = level->Arena()) result_.arena = arena->name;

    // The cross-promotion corner takes presses; a player draws around it, a library stroke that
    // starts under it cannot.
    if (Component* promo = engine_->activeScene().FindObjectOfTypeName("MyHutui"))
      promo->gameObject().SetActive(false);
    const Vector3 at = player->transform().position();
    for (size_t s = 0; s < entry->strokes.size(); ++s)
      if (std::string problem = DrawStroke(*draw, entry->strokes[s], {at.x, at.y}, s + 1);
          !problem.empty())
        return problem;
    if (!player || !enemy) return "a cart left the stage while the player drew";

    result_.pieces = static_cast<int>(player->pieces.size());
    controller->StartFight();
    fightStart_ = engine_->time().unscaledTime;
    Drive(*controller, player, enemy);
    // Lift the finger, so the next match on this engine starts without a held pointer.
    Feed({Pointer(PointerAction::Up, CoordinateSpace::None, {})});
    Frames(1);
    return {};
  }

  std::string Open() {
    GameData::ResetCache();
    EngineOptions options;
    options.headless = true;
    options.frameDt = kFrameDt;
    options.seed = setup_.seed;
    options.assetDir = setup_.assetDir;
    options.dataDir = scratch_.path();
    engine_ = std::make_unique<Engine>(options);
    RegisterAllTypes(engine_->registry());
    engine_->screen() = {540, 960, false};
    if (std::string problem = SetUpServices(*engine_, {AdAnswer::Decline, ""}); !problem.empty())
      return problem;
    pump_ = std::make_unique<SessionPump>(*engine_);
    BindSessionHooks(*engine_, pump_->hooks());
    pump_->Install();
    return {};
  }

  // The progress record the match reads at its start: the wins, and a kept pairing that names the
  // blueprint drawn on and the opponent. The level setup ignores it in the scripted first
  // matches, and the opponent part in a boss match, where it would index the bosses.
  void WriteRecord(const StrokeEntry& entry) {
    SaveGame record;
    record.gamesWin = setup_.wins;
    record.gamesPlayed = setup_.wins;
    record.lvlInk = entry.inkLevel;
    PairPlayerEnemy kept;
    kept.playerIndex = BlueprintIndex(entry.blueprint);
    kept.enemyIndex = setup_.opponent;
    if (setup_.opponent != kSceneChoosesOpponent)
      kept.enemyName = fmt::format("EnemyCart_{}", setup_.opponent);
    record.enemyData = kept;
    Prefs::SetString(GameController::kSettingsKey, JsonRecord::ToJson(record));
    Prefs::Save();
  }

  // The blueprints of the match scene are the player templates "Prefabs/Players/PlayerCart_N"
  // in order; -1 lets the match choose.
  static int BlueprintIndex(const std::string& blueprint) {
    constexpr std::string_view prefix = "Prefabs/Players/PlayerCart_";
    if (blueprint.rfind(prefix, 0) != 0) return -1;
    int index = 0;
    for (char c : blueprint.substr(prefix.size())) {
      if (c < '0' || c > '9') return -1;
      index = index * 10 + (c - '0');
    }
    return index;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Frame(kFrameDt);
  }

  // Queues the events for the coming frame (half a frame early, so clock rounding never makes
  // them late).
  void Feed(std::vector<SessionEvent> events) {
    const double t = engine_->time().unscaledTime + 0.5 * kFrameDt;
    for (SessionEvent& e : events) e.t = t;
    pump_->SetScript(std::make_unique<SessionPlayer>(std::move(events), "sim"));
  }

  std::string DrawStroke(Draw& draw, const std::vector<Vector2>& stroke, Vector2 origin,
                         size_t number) {
    const std::vector<Vector2> path = FingerPath(stroke, origin);
    Feed({Pointer(PointerAction::Down, CoordinateSpace::World, path.front())});
    Frames(1);
    if (!pump_->error().empty()) return "the input failed: " + pump_->error();
    if (!draw.isNowDrawing())
      return fmt::format("stroke {} of {}: the press started no stroke", number, result_.cart);
    for (size_t i = 1; i < path.size(); ++i) {
      Feed({Pointer(PointerAction::Move, CoordinateSpace::World, path[i])});
      Frames(1);
    }
    Frames(kRestFrames);
    Feed({Pointer(PointerAction::Up, CoordinateSpace::None, {})});
    Frames(1);
    if (!pump_->error().empty()) return "the input failed: " + pump_->error();
    const double deadline = engine_->time().unscaledTime + kLongestStrokeWait;
    while (draw.line && draw.line->positionCount() > 0 && engine_->time().unscaledTime < deadline)
      Frames(1);
    Frames(static_cast<int>(std::ceil(kSettleSeconds / kFrameDt)));
    return {};
  }

  static float SeatX(const Ref<Cart>& cart, float fallback) {
    if (!cart) return fallback;
    if (cart->seat) return cart->seat->transform().position().x;
    return cart->transform().position().x;
  }

  // Holds the finger down and sweeps it to the column of the wanted direction, then holds it
  // there (a held finger keeps its direction and strength): toward the opponent, and the other
  // way for a moment whenever the cart makes no headway.
  void Drive(GameController& controller, const Ref<Cart>& player, const Ref<Cart>& enemy) {
    LogCapture log;
    const double cap = fightStart_ + setup_.maxFightSeconds;
    Frames(static_cast<int>(std::ceil(kDriveDelay / kFrameDt)));
    float finger = (kLeftColumn + kRightColumn) / 2;
    Feed({Pointer(PointerAction::Down, CoordinateSpace::Screen, {finger, kFingerRow})});
    Frames(1);
    bool backingOff = false;
    double phaseStart = engine_->time().unscaledTime;
    std::deque<std::pair<double, float>> track;  // the seat's x over the last window

    while (controller.State == GameController::States::play) {
      const double now = engine_->time().unscaledTime;
      if (now >= cap) {
        result_.outcome = SimOutcome::Timeout;
        result_.fightSeconds = now - fightStart_;
        return;
      }
      const float me = SeatX(player, track.empty() ? 0 : track.back().second);
      const int toward = SeatX(enemy, me) >= me ? 1 : -1;
      track.emplace_back(now, me);
      while (now - track.front().first > kStuckWindow) track.pop_front();
      if (backingOff && now - phaseStart >= kBackOffSeconds) {
        backingOff = false;
        phaseStart = now;
      } else if (!backingOff && now - phaseStart >= kMinCharge &&
                 (me - track.front().second) * static_cast<float>(toward) < kHeadway) {
        backingOff = true;
        phaseStart = now;
      }
      const int wanted = backingOff ? -toward : toward;
      const float column = wanted > 0 ? kRightColumn : kLeftColumn;
      if (finger != column) {
        finger = wanted > 0 ? std::min(column, finger + kFingerStep)
                            : std::max(column, finger - kFingerStep);
        Feed({Pointer(PointerAction::Move, CoordinateSpace::Screen, {finger, kFingerRow})});
      }
      Frames(1);
    }
    result_.fightSeconds = engine_->time().unscaledTime - fightStart_;
    result_.outcome =
        controller.State == GameController::States::win ? SimOutcome::Win : SimOutcome::Lose;
    result_.knockOut = KnockOut::Fall;  // a fall out of the arena writes no line of its own
    for (const LogLine& line : log.lines()) {
      if (line.text.rfind("headshot ", 0) == 0) {
        result_.knockOut = KnockOut::Spear;
        break;
      }
      if (line.text == "WIN!" || line.text == "LOSE!") {
        result_.knockOut = KnockOut::Floor;
        break;
      }
    }
  }

  const SimMatchSetup& setup_;
  std::optional<StrokeLibrary> library_;
  ScratchFolder scratch_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<SessionPump> pump_;
  SimMatchResult result_;
  double fightStart_ = 0;
};

template <class E>
std::optional<E> FromName(const std::string& name, std::initializer_list<E> values,
                          const char* (*nameOf)(E)) {
  for (E v : values)
    if (name == nameOf(v)) return v;
  return std::nullopt;
}

}  // namespace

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

size_t CartIndexForSeed(uint64_t seed, size_t libraryEntries) {
  if (libraryEntries == 0) return 0;
  // The smallest stride above a third of the library that shares no factor with its size.
  size_t stride = libraryEntries / 3 + 1;
  while (std::gcd(stride, libraryEntries) != 1) ++stride;
  const uint64_t step = seed == 0 ? 0 : seed - 1;
  return static_cast<size_t>((step % libraryEntries) * stride % libraryEntries);
}

SimMatchResult PlaySimMatch(const SimMatchSetup& setup) {
  return Match(setup).PlayNext();
}

void PlaySimMatchesOnOneEngine(const SimMatchSetup& setup, int count,
                               const std::function<void(int, const SimMatchResult&)>& after) {
  Match match(setup);
  for (int i = 0; i < count; ++i) {
    const SimMatchResult result = match.PlayNext();
    if (after) after(i, result);
  }
}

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
  if (line.rfind(prefix, 0) != 0) return std::nullopt;
  Json j = Json::parse(line.substr(prefix.size()), nullptr, false);
  if (!j.is_object()) return std::nullopt;
  SimMatchResult r;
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
