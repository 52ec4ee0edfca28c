// The one stroke driver of the authoring command, the simulator and the tests: a library entry
// drawn on the shipped match scene becomes welded pieces, spending ink; with no ink left a press
// starts no stroke, and the finger is lifted again.
#include <gtest/gtest.h>

#include <memory>

#include "app/SessionHookBinding.h"
#include "app/StrokeDriver.h"
#include "app/StrokeLibrary.h"
#include "drawing/Cart.h"
#include "drawing/Draw.h"
#include "match/GameController.h"
#include "match/LevelManager.h"
#include "match/SaveGame.h"
#include "platform/core/JsonRecord.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/SessionPump.h"
#include "platform/system/Prefs.h"
#include "tests/support/ShippedGameEngine.h"

namespace lancers {
namespace {

struct DrivenMatch : testing::ShippedGameEngine {
  DrivenMatch() {
    // Past the scripted matches, on the first blueprint, the entry's own.
    SaveGame record;
    record.gamesWin = record.gamesPlayed = 5;
    PairPlayerEnemy kept;
    kept.playerIndex = 0;
    kept.enemyIndex = 0;
    record.enemyData = kept;
    Prefs::SetString(GameController::kSettingsKey, JsonRecord::ToJson(record));
    EXPECT_EQ(engine.scenes().LoadSceneNow("Match"), std::nullopt);
    pump = std::make_unique<SessionPump>(engine);
    BindSessionHooks(engine, pump->hooks());
    pump->Install();
    driver = std::make_unique<StrokeDriver>(engine, *pump, 1.0f / 60);
    driver->Frames(2);
  }
  std::unique_ptr<SessionPump> pump;
  std::unique_ptr<StrokeDriver> driver;
};

TEST(StrokeDriver, DrawsALibraryEntryIntoPiecesAndStopsAtTheLastDrop) {
  std::string error;
  std::optional<StrokeLibrary> library =
      StrokeLibrary::Load(std::string(LANCERS_ASSET_DIR) + "/authoring/strokes.json", "", error);
  ASSERT_TRUE(library) << error;
  DrivenMatch match;
  GameController* controller = GameController::inst.get();
  ASSERT_TRUE(controller && controller->drawSystem && controller->levelManager);
  Draw& draw = *controller->drawSystem;
  Cart* cart = controller->levelManager->player.get();
  ASSERT_TRUE(cart);
  const StrokeEntry& entry = library->carts.front();
  // Drawn on blueprint 0 as the opponents carry it, the shape of the match's first player cart.
  ASSERT_EQ(entry.blueprint, "Prefabs/Bases/OpponentBase_0");
  const Vector3 at = cart->transform().position();
  const size_t before = cart->pieces.size();
  const float inkBefore = draw.Ink();
  for (const std::vector<Vector2>& stroke : entry.strokes) {
    const StrokeDriver::Drawn drawn = match.driver->DrawStroke(draw, stroke, {at.x, at.y});
    EXPECT_EQ(drawn.problem, StrokeDriver::Problem::None) << drawn.detail;
    EXPECT_FALSE(draw.isNowDrawing());
  }
  EXPECT_GT(cart->pieces.size(), before + 2);
  EXPECT_LT(draw.Ink(), inkBefore);
  EXPECT_FALSE(Input::GetMouseButton());

  draw.SetInk(0);
  const StrokeDriver::Drawn spent =
      match.driver->DrawStroke(draw, entry.strokes.front(), {at.x, at.y});
  EXPECT_EQ(spent.problem, StrokeDriver::Problem::NoStroke);
  EXPECT_FALSE(Input::GetMouseButton());
}

// Every library entry names the blueprint it was drawn on, so a run can pick the entries made
// for the cart the match gives the player.
TEST(StrokeLibrary, EntriesNameTheBlueprintTheyWereDrawnOn) {
  const struct {
    const char* blueprint;
    int index;
  } cases[] = {
      {"Prefabs/Players/PlayerCart_2", 2}, {"Prefabs/Bases/OpponentBase_1", 1},
      {"Prefabs/Bosses/BossCart_0", -1},   {"Prefabs/Players/PlayerCart_x", -1},
      {"Prefabs/Bases/OpponentBase_", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(BlueprintIndex(c.blueprint), c.index) << c.blueprint;
  for (const char* file : {"/authoring/strokes.json", "/authoring/plain-shapes.json"}) {
    std::string error;
    std::optional<StrokeLibrary> library =
        StrokeLibrary::Load(std::string(LANCERS_ASSET_DIR) + file, "", error);
    ASSERT_TRUE(library) << error;
    for (const StrokeEntry& entry : library->carts) {
      const int index = BlueprintIndex(entry.blueprint);
      EXPECT_TRUE(index >= 0 && index <= 2)
          << file << ": " << entry.name << " on " << entry.blueprint;
    }
  }
}

}  // namespace
}  // namespace lancers
