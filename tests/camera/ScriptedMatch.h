#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/SessionHookBinding.h"
#include "match/GameController.h"
#include "match/SaveGame.h"
#include "platform/core/Engine.h"
#include "platform/core/JsonRecord.h"
#include "platform/core/SceneManager.h"
#include "platform/input/SessionPump.h"
#include "platform/input/SessionScript.h"
#include "platform/system/Prefs.h"
#include "tests/support/ShippedGameEngine.h"

namespace lancers::test {

struct Shape {
  int width, height;
};

inline std::string ShapeName(const Shape& shape) {
  return std::to_string(shape.width) + "x" + std::to_string(shape.height);
}

// The shipped match scene at a screen shape, played by a session script (a path).
struct ScriptedMatch : testing::ShippedGameEngine {
  ScriptedMatch(Shape shape, const std::string& script) {
    engine.screen().width = shape.width;
    engine.screen().height = shape.height;
    std::string error;
    std::optional<SessionScript> loaded = SessionScript::Load(script, error);
    EXPECT_TRUE(loaded) << error;
    KeepTheFightsTheScriptsWereMadeFor();
    EXPECT_EQ(engine.scenes().LoadSceneNow("Match"), std::nullopt);
    pump = std::make_unique<SessionPump>(engine);
    BindSessionHooks(engine, pump->hooks());
    if (loaded)
      pump->SetScript(std::make_unique<SessionPlayer>(std::move(loaded->events), loaded->file));
    pump->Install();
  }
  std::unique_ptr<SessionPump> pump;

  // The scripts were made against opponent 0 on the first blueprint, once the first scripted
  // match; a kept pairing past the scripted matches gives the same match.
  static void KeepTheFightsTheScriptsWereMadeFor() {
    SaveGame record;
    record.gamesWin = record.gamesPlayed = 5;
    PairPlayerEnemy kept;
    kept.playerIndex = 0;
    kept.enemyIndex = 0;
    record.enemyData = kept;
    Prefs::SetString(GameController::kSettingsKey, JsonRecord::ToJson(record));
  }
};

}  // namespace lancers::test
