// The authored opponents in the shipped match: each is loaded as the opponent, fights, and its
// rider can be knocked out.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/RegisterTypes.h"
#include "drawing/Cart.h"
#include "drawing/Piece.h"
#include "match/GameController.h"
#include "match/LevelManager.h"
#include "match/SaveGame.h"
#include "platform/core/Engine.h"
#include "platform/core/JsonRecord.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/system/Log.h"
#include "platform/system/LogCapture.h"
#include "platform/system/Prefs.h"
#include "services/GameData.h"
#include "tests/support/ShippedGameEngine.h"

namespace lancers {
namespace {

constexpr float kFloorTop = -1;

struct Match : testing::ShippedGameEngine {
  explicit Match(int opponent) {
    GameData::ResetCache();
    // Past the scripted matches and not a boss match: the kept pairing names the opponent.
    SaveGame record;
    record.gamesWin = 5;
    PairPlayerEnemy kept;
    kept.playerIndex = 0;
    kept.enemyIndex = opponent;
    kept.enemyName = "Test";
    record.enemyData = kept;
    Prefs::SetString(GameController::kSettingsKey, JsonRecord::ToJson(record));
  }
  ~Match() { GameData::ResetCache(); }
};

class NoPaths : public SaveContext {
 public:
  std::string PathOf(const GameObject&) const override { return ""; }
};

// An opponent file leaves out what equals a fresh component's fields, so every type must be
// able to write them from one made on its own.
TEST(AuthoredOpponents, EveryTypeWritesItsFieldsFromAFreshInstance) {
  TypeRegistry registry;
  RegisterAllTypes(registry);
  NoPaths namer;
  for (const TypeInfo* type : registry.All()) {
    if (!type->create) continue;
    SCOPED_TRACE(type->name);
    std::unique_ptr<Component> fresh = type->create();
    for (const FieldInfo& f : type->fields) f.write(*fresh, namer);
  }
}

bool Welded(const Piece& piece) {
  return piece.gameObject().GetComponent<FixedJoint2D>() != nullptr;
}

TEST(AuthoredOpponents, ASampleLoadsFightsInOnePieceAndCanLoseItsRider) {
  LogCapture log;
  // Every 17th: all seven shapes and all three blueprints come up.
  for (int n = 0; n < LevelManager::kOpponentTemplates; n += 17) {
    SCOPED_TRACE("EnemyCart_" + std::to_string(n));
    Match run(n);
    ASSERT_EQ(run.engine.scenes().LoadSceneNow("Match"), std::nullopt);
    run.Seconds(0.5f);
    LevelManager* level = run.engine.activeScene().FindObjectOfType<LevelManager>();
    ASSERT_TRUE(level && level->enemy);
    Cart& enemy = *level->enemy;
    ASSERT_EQ(enemy.gameObject().name.rfind("EnemyCart_" + std::to_string(n), 0), 0u);
    ASSERT_TRUE(enemy.seat);
    ASSERT_EQ(enemy.wheels.size(), 2u);

    GameController::inst->StartFight();
    run.Seconds(2);
    // Released and standing on its wheels, nothing fallen off.
    Piece& seat = *enemy.seat;
    EXPECT_FALSE(seat.rb()->isKinematic());
    EXPECT_TRUE(Welded(seat));
    for (const Ref<Piece>& wheel : enemy.wheels) {
      ASSERT_TRUE(wheel);
      EXPECT_TRUE(wheel->alive);
      EXPECT_TRUE(Welded(*wheel));
      EXPECT_NEAR(wheel->transform().position().y - wheel->transform().lossyScale().y / 2,
                  kFloorTop, 0.15f)
          << "the wheels stand on the floor";
    }
    const Vector3 seatAt = seat.transform().position();
    EXPECT_GT(seatAt.y, kFloorTop + 0.8f) << "the rider rides";
    for (const Ref<Piece>& piece : enemy.pieces) {
      ASSERT_TRUE(piece);
      EXPECT_TRUE(piece->alive);
      EXPECT_LT(glm::distance(piece->transform().position(), seatAt), 8.0f);
    }

    // A knock-out unwelds the seat: the rider then drops through its own cart onto the floor.
    for (FixedJoint2D* joint : seat.gameObject().GetComponents<FixedJoint2D>()) {
      joint->SetEnabled(false);
      DestroyImmediate(joint);
    }
    run.Seconds(2);
    EXPECT_LT(seat.transform().position().y, seatAt.y - 0.3f) << "the rider falls";
    EXPECT_LT(seat.transform().position().y, kFloorTop + 1.5f) << "onto the floor";
  }
  for (const LogLine& line : log.lines()) EXPECT_EQ(line.level, LogLevel::Info) << line.text;
}

}  // namespace
}  // namespace lancers
