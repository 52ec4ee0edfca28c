#include "app/SimEngine.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <filesystem>
#include <system_error>

#include "app/RegisterTypes.h"
#include "app/SessionHookBinding.h"
#include "app/StrokeDriver.h"
#include "drawing/Cart.h"
#include "drawing/Draw.h"
#include "drawing/Piece.h"
#include "match/GameController.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/input/SessionPlayer.h"
#include "platform/input/SessionPump.h"
#include "platform/system/LogCapture.h"
#include "services/GameData.h"
#include "services/ServicesSetup.h"

namespace lancers {
namespace {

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

float SeatX(const Ref<Cart>& cart, float fallback) {
  if (!cart) return fallback;
  if (cart->seat) return cart->seat->transform().position().x;
  return cart->transform().position().x;
}

// The store's files in `folder`, so the next run opens an empty one.
void RemoveStore(const std::string& folder) {
  std::error_code ignored;
  for (const char* suffix : {"", "-wal", "-shm", "-journal"})
    std::filesystem::remove(std::filesystem::path(folder) / (std::string("prefs.sqlite") + suffix),
                            ignored);
}

}  // namespace

SimEngine::SimEngine(std::string assetDir) : assetDir_(std::move(assetDir)) {}

SimEngine::~SimEngine() {
  strokes_.reset();
  pump_.reset();
  engine_.reset();
  GameData::ResetCache();
  std::error_code ignored;
  if (!scratch_.empty()) std::filesystem::remove_all(scratch_, ignored);
}

std::string SimEngine::Begin(uint64_t seed) {
  // The game's settings cache belongs to the store it was read from.
  GameData::ResetCache();
  if (!engine_) return Open(seed);
  engine_->StartOver(seed, scratch_);
  RemoveStore(scratch_);
  pump_->ClearError();
  return {};
}

std::string SimEngine::Open(uint64_t seed) {
  // A data folder of its own, so a match never reads or writes anyone's saves.
  std::string pattern = (std::filesystem::temp_directory_path() / "lancers-sim-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return "cannot make a scratch data folder";
  scratch_ = pattern;
  EngineOptions options;
  options.headless = true;
  options.frameDt = kFrameDt;
  options.seed = seed;
  options.assetDir = assetDir_;
  options.dataDir = scratch_;
  engine_ = std::make_unique<Engine>(options);
  RegisterAllTypes(engine_->registry());
  engine_->screen() = {540, 960, false};
  if (std::string problem = SetUpServices(*engine_, {AdAnswer::Decline, ""}); !problem.empty())
    return problem;
  pump_ = std::make_unique<SessionPump>(*engine_);
  BindSessionHooks(*engine_, pump_->hooks());
  pump_->Install();
  strokes_ = std::make_unique<StrokeDriver>(*engine_, *pump_, kFrameDt);
  return {};
}

void SimEngine::Frames(int n) {
  for (int i = 0; i < n; ++i) engine_->Frame(kFrameDt);
}

void SimEngine::Feed(std::vector<SessionEvent> events) {
  const double t = engine_->time().unscaledTime + 0.5 * kFrameDt;
  for (SessionEvent& e : events) e.t = t;
  pump_->SetScript(std::make_unique<SessionPlayer>(std::move(events), "sim"));
}

const StrokeLibrary* SimEngine::Library(const std::string& file, std::string& error) {
  if (auto it = libraries_.find(file); it != libraries_.end()) return &it->second;
  std::optional<StrokeLibrary> library = StrokeLibrary::Load(file, "", error);
  if (!library) return nullptr;
  return &libraries_.emplace(file, std::move(*library)).first->second;
}

std::string SimEngine::DrawEntry(Draw& draw, const StrokeEntry& entry, Vector2 origin,
                                 bool stopWhenSpent) {
  for (size_t s = 0; s < entry.strokes.size(); ++s) {
    const StrokeDriver::Drawn drawn = strokes_->DrawStroke(draw, entry.strokes[s], origin);
    if (drawn.problem == StrokeDriver::Problem::InputFailed)
      return "the input failed: " + drawn.detail;
    if (drawn.problem == StrokeDriver::Problem::NoStroke) {
      if (stopWhenSpent && s > 0) return {};
      return fmt::format("stroke {} of {}: the press started no stroke", s + 1, entry.name);
    }
  }
  return {};
}

// Holds the finger down and sweeps it to the column of the wanted direction, then holds it
// there (a held finger keeps its direction and strength): toward the opponent, and the other
// way for a moment whenever the cart makes no headway.
void SimEngine::Drive(GameController& controller, const Ref<Cart>& player, const Ref<Cart>& enemy,
                      double maxFightSeconds, SimMatchResult& result, bool heldDrive) {
  LogCapture log;
  const double fightStart = engine_->time().unscaledTime;
  const double cap = fightStart + maxFightSeconds;
  Frames(static_cast<int>(std::ceil(kDriveDelay / kFrameDt)));
  float finger = (kLeftColumn + kRightColumn) / 2;
  Feed({Pointer(PointerAction::Down, CoordinateSpace::Screen, {finger, kFingerRow})});
  Frames(1);
  bool backingOff = false;
  double phaseStart = engine_->time().unscaledTime;
  std::deque<std::pair<double, float>> track;  // the seat's x over the last window

  result.outcome = SimOutcome::Timeout;
  while (controller.State == GameController::States::play) {
    const double now = engine_->time().unscaledTime;
    if (now >= cap) break;
    const float me = SeatX(player, track.empty() ? 0 : track.back().second);
    const int toward = SeatX(enemy, me) >= me ? 1 : -1;
    track.emplace_back(now, me);
    while (now - track.front().first > kStuckWindow) track.pop_front();
    if (backingOff && now - phaseStart >= kBackOffSeconds) {
      backingOff = false;
      phaseStart = now;
    } else if (!heldDrive && !backingOff && now - phaseStart >= kMinCharge &&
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
  result.fightSeconds = engine_->time().unscaledTime - fightStart;
  if (controller.State != GameController::States::play) {
    result.outcome =
        controller.State == GameController::States::win ? SimOutcome::Win : SimOutcome::Lose;
    result.knockOut = KnockOut::Fall;  // a fall out of the arena writes no line of its own
    for (const LogLine& line : log.lines()) {
      if (line.text.rfind("headshot ", 0) == 0) {
        result.knockOut = KnockOut::Spear;
        break;
      }
      if (line.text == "WIN!" || line.text == "LOSE!") {
        result.knockOut = KnockOut::Floor;
        break;
      }
    }
  }
  // Lift the finger, so what comes next starts without a held pointer.
  Feed({Pointer(PointerAction::Up, CoordinateSpace::None, {})});
  Frames(1);
}

}  // namespace lancers
