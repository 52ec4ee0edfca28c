#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/SimMatch.h"
#include "app/StrokeLibrary.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Ref.h"

namespace lancers {

class Cart;
class Draw;
class Engine;
class GameController;
class SessionPump;
class StrokeDriver;
struct SessionEvent;

// The headless engine the simulator plays on. It is opened once; `Begin` then starts each run
// over on it (Engine::StartOver) with a seed, so a match plays as on a new engine but without
// loading the scene's files again. Stroke libraries are read once. Each match process of the
// simulator keeps one.
class SimEngine {
 public:
  static constexpr float kFrameDt = 1.0f / 60.0f;

  explicit SimEngine(std::string assetDir = {});
  ~SimEngine();
  SimEngine(const SimEngine&) = delete;
  SimEngine& operator=(const SimEngine&) = delete;

  // A new run seeded with `seed` on an empty store in a data folder of its own. Empty, or why not.
  std::string Begin(uint64_t seed);

  Engine& engine() { return *engine_; }
  SessionPump& pump() { return *pump_; }
  void Frames(int n);
  // Queues the events for the coming frame (half a frame early, so clock rounding never makes
  // them late).
  void Feed(std::vector<SessionEvent> events);

  // The library in `file`, read on first use; nullptr with `error` when it cannot be read.
  const StrokeLibrary* Library(const std::string& file, std::string& error);

  // Draws the entry's strokes on the player's cart at `origin`. With `stopWhenSpent`, a press
  // that starts no stroke ends the drawing (the ink is spent) instead of failing it. Empty, or
  // the problem.
  std::string DrawEntry(Draw& draw, const StrokeEntry& entry, Vector2 origin, bool stopWhenSpent);

  // Drives the player's cart from the fight start until the match state leaves `play` or the
  // fight has lasted `maxFightSeconds`, and fills in the outcome, the knock-out and the fight's
  // length. Lifts the finger at the end. A held drive never backs off, as a new player's.
  void Drive(GameController& controller, const Ref<Cart>& player, const Ref<Cart>& enemy,
             double maxFightSeconds, SimMatchResult& result, bool heldDrive = false);

 private:
  std::string Open(uint64_t seed);

  std::string assetDir_;
  std::string scratch_;  // the data folder of every run; emptied by Begin
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<SessionPump> pump_;
  std::unique_ptr<StrokeDriver> strokes_;
  std::map<std::string, StrokeLibrary> libraries_;
};

}  // namespace lancers
