/*
 * Exercises LevelManager through MatchTestWorld: splitting the name list, choosing the opponent,
 * name, flag and arena from the win count, reusing a kept pairing, building the preview copy and
 * starting a fight. A test sets its names, stored record and options first, since Start reads
 * them; Start must return an empty string, and frames are then run before results are read. The
 * outcome is checked both in the scene's objects and in the controller's currEnemy, which must
 * agree. Win counts are the main input, so Record builds the stored JSON for most tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/Cart.h"
#include "drawing/Piece.h"
#include "drawing/Weapon.h"
#include "fight/Rider.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/TextMesh.h"
#include "platform/system/LogCapture.h"
#include "tests/match/MatchTestWorld.h"

namespace lancers::test {
namespace {

// Maps an instantiated cart back to its template by cutting a trailing "(Clone)", so
// "Boss_0(Clone)" gives "Boss_0". A null cart gives "(none)", which makes a failed comparison
// readable instead of dereferencing null.
std::string TemplateName(const Ref<Cart>& cart) {
  if (!cart) return "(none)";
  std::string name = cart->gameObject().name;
  const std::string suffix = "(Clone)";
  // The strict size test keeps a name that is nothing but the suffix from becoming empty.
  if (name.size() > suffix.size() && name.ends_with(suffix))
    name.resize(name.size() - suffix.size());
  return name;
}

// The text in `kept` is pasted in unquoted, so it must itself be valid JSON. Games played always
// equals the wins: Record(2) stores 2 for both and a null enemyData.
std::string Record(int wins, const std::string& kept = "null") {
  return R"({"Coins": 0, "gamesWin": )" + std::to_string(wins) + R"(, "gamesPlayed": )" +
         std::to_string(wins) + R"(, "enemyData": )" + kept + "}";
}

TEST(LevelManagerNames, TheLastLinesAreTheBossNamesAndNothingIsTrimmed) {
  std::vector<std::string> ordinary, boss;
  LevelManager::SplitNames("a\nb\nc\nd\ne\nf\ng\nX\nY\nZ", 3, ordinary, boss);
  EXPECT_EQ(ordinary, (std::vector<std::string>{"a", "b", "c", "d", "e", "f", "g"}));
  EXPECT_EQ(boss, (std::vector<std::string>{"X", "Y", "Z"}));

  // Emptied first, so the second result holds no entries from the first call.
  ordinary.clear();
  boss.clear();
  // Splitting at the line feeds gives five entries: " a\r", "b", "", "X" and "". The last two go
  // to the bosses and the other three stay ordinary, with the space, carriage return and blank
  // entry kept.
  LevelManager::SplitNames(" a\r\nb\n\nX\n", 2, ordinary, boss);  // a final line feed: empty entry
  EXPECT_EQ(ordinary, (std::vector<std::string>{" a\r", "b", ""}));
  EXPECT_EQ(boss, (std::vector<std::string>{"X", ""}));
}

TEST(LevelManagerNames, TheSceneFillsBothListsAtCreation) {
  MatchTestWorld world;
  world.SetNames("n0\nn1\nn2\nn3\nn4\nn5\nn6\nB0\nB1\nB2");
  MatchTestWorld::SceneOptions o;
  // Has to match the name text: ten lines less three boss lines leave the seven ordinary names
  // expected below.
  o.bossCount = 3;
  ASSERT_EQ(world.Start(o), "");
  EXPECT_EQ(world.levels().nameList.size(), 7u);
  EXPECT_EQ(world.levels().bossNameList, (std::vector<std::string>{"B0", "B1", "B2"}));
}

// Which carts, name, flag and arena each number of wins brings.
TEST(LevelManagerChoice, BossScriptedAndRandomOpponentsByWins) {
  // One row per win count. The sentinels "" and -99 mark values drawn at random, for which the
  // loop checks only a prefix or a range.
  struct Case {
    const char* what;
    int wins;
    bool bossFlag;
    int bossCount;
    int scripted;
    std::string enemy;  // template name; "" for a random opponent
    std::string name;   // "" for a random ordinary name
    int flag;           // -99: a random flag 0..4
    int enemyIndex;     // -99: a random template number
    std::string arena;  // "" for an ordinary arena
  };
  // The boss rows fit wins / 10 modulo the boss count: 29 gives Boss_2, while 19 with one boss
  // gives 1 % 1 = 0. The arena follows the boss index modulo two, so boss 3 gets BossArena1 and
  // boss 2 gets BossArena0. The first row also shows a boss taking precedence over a scripted
  // pairing, as 9 is below 12. Scripted rows expect a flag of wins + 10.
  const std::vector<Case> cases = {
      {"first boss, more scripted pairings", 9, true, 5, 12, "Boss_0", "Boss0", -1, 0,
       "BossArena0"},
      {"19 with one boss", 19, true, 1, 5, "Boss_0", "Boss0", -1, 0, "BossArena0"},
      {"29 with five bosses", 29, true, 5, 5, "Boss_2", "Boss2", -1, 2, "BossArena0"},
      {"39 with five bosses", 39, true, 5, 5, "Boss_3", "Boss3", -1, 3, "BossArena1"},
      {"10: no boss", 10, true, 5, 5, "", "", -99, -99, ""},
      {"20: no boss", 20, true, 5, 5, "", "", -99, -99, ""},
      {"flag off at 9: scripted", 9, false, 5, 12, "ScriptedEnemy_9", "Name9", 19, 9, ""},
      {"flag off at 19: random", 19, false, 5, 5, "", "", -99, -99, ""},
      {"scripted at 2", 2, true, 5, 5, "ScriptedEnemy_2", "Name2", 12, 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MatchTestWorld world;
    // The names are made for the same boss count as the scene, so the last lines line up with the
    // bosses.
    world.SetNames(MatchTestWorld::DefaultNames(c.bossCount));
    world.StoreRecord(Record(c.wins));
    MatchTestWorld::SceneOptions o;
    o.bosses = c.bossFlag;
    o.bossCount = c.bossCount;
    o.scriptedPairs = c.scripted;
    ASSERT_EQ(world.Start(o), "");
    world.Frames(1);
    LevelManager& levels = world.levels();
    const PairPlayerEnemy& pair = world.controller().currEnemy;
    // Fatal checks, because both carts are dereferenced below; a failure here ends the whole test,
    // not just this row.
    ASSERT_TRUE(levels.player);
    ASSERT_TRUE(levels.enemy);
    EXPECT_EQ(pair.player, levels.player);
    EXPECT_EQ(pair.enemy, levels.enemy);
    if (!c.enemy.empty())
      EXPECT_EQ(TemplateName(levels.enemy), c.enemy);
    else
      EXPECT_EQ(TemplateName(levels.enemy), "EnemyCart_" + std::to_string(pair.enemyIndex));
    // A boss name such as "Boss0" fails the prefix check, so this also shows that random opponents
    // draw from the ordinary list.
    if (!c.name.empty())
      EXPECT_EQ(pair.enemyName, c.name);
    else
      EXPECT_TRUE(pair.enemyName.starts_with("Name")) << pair.enemyName;
    if (c.flag != -99)
      EXPECT_EQ(pair.flag, c.flag);
    else
      EXPECT_TRUE(pair.flag >= 0 && pair.flag < 5) << pair.flag;
    if (c.enemyIndex != -99)
      EXPECT_EQ(pair.enemyIndex, c.enemyIndex);
    else
      EXPECT_TRUE(pair.enemyIndex >= 0 && pair.enemyIndex < 234) << pair.enemyIndex;
    // Only a scripted opponent brings a scripted player cart. At 9 wins with 12 pairings and the
    // boss flag on, the second part of the test is what sends the row to the blueprint branch.
    if (c.scripted > c.wins && !c.enemy.starts_with("Boss")) {
      EXPECT_EQ(pair.playerIndex, c.wins);
      EXPECT_EQ(TemplateName(levels.player), "ScriptedPlayer_" + std::to_string(c.wins));
    } else {
      EXPECT_EQ(TemplateName(levels.player), "Blueprint_" + std::to_string(pair.playerIndex));
    }
    ASSERT_TRUE(levels.Arena());
    EXPECT_TRUE(levels.Arena()->activeSelf());
    if (!c.arena.empty())
      EXPECT_EQ(levels.Arena()->name, c.arena);
    else
      EXPECT_TRUE(levels.Arena()->name.starts_with("Arena")) << levels.Arena()->name;
    // Only the chosen arena is shown.
    int shown = 0;
    for (const char* a : {"Arena0", "Arena1", "BossArena0", "BossArena1"})
      shown += world.Find(a)->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);
    // Freshly drawn random opponents stand at depth 0.1, bosses and scripted ones at 1.
    const float z = c.enemy.empty() ? 0.1f : 1.0f;
    EXPECT_EQ(levels.enemy->transform().position(), Vector3(17, 0, z));
    EXPECT_EQ(levels.player->transform().position(), Vector3(-2, 0, 0));
    // The negative x scale mirrors the opponent.
    EXPECT_EQ(levels.enemy->transform().localScale(), Vector3(-1, 1, 1));
    EXPECT_FALSE(levels.enemy->gameObject().activeSelf());
  }
}

// Runs the same kept pairing at 2 wins, where the script decides, and at 20 wins, where neither a
// boss nor a script does. The inner braces destroy the first world before the second is created.
TEST(LevelManagerChoice, AKeptPairingIsIgnoredWhileScriptedAndReusedAfter) {
  const std::string kept =
      R"json({"playerIndex": -1, "enemyIndex": 17, "enemyName": "Kept", "flag": 3,
          "player": {"object": "Blueprint_0(Clone)", "component": "Cart"}, "enemy": null})json";
  {
    MatchTestWorld world;
    world.StoreRecord(Record(2, kept));
    ASSERT_EQ(world.Start(), "");
    world.Frames(1);
    EXPECT_EQ(TemplateName(world.levels().enemy), "ScriptedEnemy_2");
    EXPECT_EQ(world.controller().currEnemy.enemyName, "Name2");
  }
  MatchTestWorld world;
  world.StoreRecord(Record(20, kept));
  // Created before Start so that lines logged during loading are captured too.
  LogCapture log;
  ASSERT_EQ(world.Start(), "");
  world.Frames(1);
  const PairPlayerEnemy& pair = world.controller().currEnemy;
  EXPECT_EQ(TemplateName(world.levels().enemy), "EnemyCart_17");
  // A reused random opponent is expected at depth 1, unlike a freshly drawn one at 0.1.
  EXPECT_EQ(world.levels().enemy->transform().position(), Vector3(17, 0, 1));
  EXPECT_EQ(pair.enemyIndex, 17);
  EXPECT_EQ(pair.enemyName, "Kept");
  EXPECT_EQ(pair.flag, 3);
  // The kept player index is -1, which selects no blueprint, so a valid one has to be chosen anew
  // even though the opponent is reused.
  EXPECT_TRUE(pair.playerIndex >= 0 && pair.playerIndex < MatchTestWorld::kBlueprints);
  EXPECT_EQ(TemplateName(world.levels().player), "Blueprint_" + std::to_string(pair.playerIndex));
  EXPECT_TRUE(log.Contains("@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@ Kept"));
  EXPECT_TRUE(log.Contains("loading saved oppenent: 17, Kept, 3"));
}

// A stored record is outside input: a kept index that indexes nothing, or a win count at the
// ends of the range, still gives a match with both carts, the fresh choice taking over.
TEST(LevelManagerChoice, KeptIndexesOutOfRangeAndExtremeWinCountsStillGiveBothCarts) {
  struct Case {
    const char* what;
    std::string record;
    std::string enemy;   // template name, or "EnemyCart_" for any random opponent, "Boss_" any boss
    const char* warned;  // part of a warning, or "" for none
  };
  // Builds a pairing with just the indexes, name and flag, leaving out the object references that
  // the earlier test includes.
  const auto kept = [](int player, int enemy) {
    return R"({"playerIndex": )" + std::to_string(player) + R"(, "enemyIndex": )" +
           std::to_string(enemy) + R"(, "enemyName": "Kept", "flag": 3})";
  };
  // At 9 wins the kept opponent index refers to a boss, at 20 to an ordinary template. The two
  // large counts differ in their last digit: 2147483639 ends in 9 and brings a boss, 2147483647
  // does not, and adding one to it would overflow an int. A negative count lands on the first
  // scripted pairing, whereas one too big for an int must give a random opponent.
  const Case cases[] = {
      {"kept player past the blueprints", Record(20, kept(99, 17)), "EnemyCart_",
       "kept pairing (player 99, opponent 17) is out of range"},
      {"kept opponent past the templates", Record(20, kept(0, 9999)), "EnemyCart_",
       "kept pairing (player 0, opponent 9999) is out of range"},
      {"kept boss past the bosses", Record(9, kept(0, 99)), "Boss_0", "kept index 99"},
      {"kept boss player past the blueprints", Record(9, kept(99, 0)), "Boss_0", "kept index 99"},
      {"negative wins", Record(-5), "ScriptedEnemy_0", "gamesWin = -5"},
      {"the largest win count", Record(2147483647), "EnemyCart_", ""},
      {"a boss count beyond every boss", Record(2147483639), "Boss_", ""},
      {"wins beyond an int", R"({"gamesWin": 99999999999})", "EnemyCart_", "gamesWin"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MatchTestWorld world;
    world.StoreRecord(c.record);
    LogCapture log;
    ASSERT_EQ(world.Start(), "");
    world.Frames(1);
    LevelManager& levels = world.levels();
    ASSERT_TRUE(levels.player);
    ASSERT_TRUE(levels.enemy);
    EXPECT_TRUE(TemplateName(levels.enemy).starts_with(c.enemy)) << TemplateName(levels.enemy);
    // An empty `warned` skips the check; it does not demand a silent log. Otherwise one line must
    // both have Warn level and contain the text.
    if (*c.warned) {
      bool found = false;
      for (const auto& line : log.lines())
        found |= line.level == LogLevel::Warn && line.text.find(c.warned) != std::string::npos;
      EXPECT_TRUE(found) << c.warned;
    }
  }
}

// The preview is stripped down to what is drawn, and the stripping must not reach the cart that
// will fight.
TEST(LevelManagerPreview, TheCopyUnderTheThumbnailIsOnlyAPicture) {
  MatchTestWorld world;
  world.StoreRecord(Record(20));
  LogCapture log;
  ASSERT_EQ(world.Start(), "");
  world.Frames(2);
  GameObject* thumb = world.Find("Thumb");
  // Guards the index below: the copy is expected as the third child.
  ASSERT_EQ(thumb->children().size(), 3u);
  GameObject& copy = *thumb->children()[2];
  const std::string& name = world.controller().currEnemy.enemyName;
  EXPECT_FALSE(world.Find("Thumb/Loading")->activeSelf());
  EXPECT_EQ(world.Find("Thumb/OpponentName")->GetComponent<TextMesh>()->text, name);
  EXPECT_TRUE(log.Contains("@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@" + name));
  // Three quarters of the opponent's scale of (-1, 1, 1), so the picture stays mirrored.
  EXPECT_EQ(copy.transform().localScale(), Vector3(-0.75f, 0.75f, 0.75f));
  EXPECT_EQ(copy.transform().localPosition(), Vector3(0, 1.5f, 0));
  ASSERT_TRUE(copy.GetComponent<Cart>());
  // The Cart component remains on the copy but is disabled, while the physics, piece, rider and
  // weapon components are gone.
  EXPECT_FALSE(copy.GetComponent<Cart>()->enabled());
  EXPECT_TRUE(copy.GetComponentsInChildren<Rigidbody2D>(true).empty());
  EXPECT_TRUE(copy.GetComponentsInChildren<Collider2D>(true).empty());
  EXPECT_TRUE(copy.GetComponentsInChildren<FixedJoint2D>(true).empty());
  EXPECT_TRUE(copy.GetComponentsInChildren<Piece>(true).empty());
  EXPECT_TRUE(copy.GetComponentsInChildren<Rider>(true).empty());
  EXPECT_TRUE(copy.GetComponentsInChildren<Weapon>(true).empty());
  EXPECT_TRUE(copy.transform().Find("Seat"));  // the objects stay, for the picture
  // The real opponent keeps all of it.
  EXPECT_FALSE(world.levels().enemy->gameObject().GetComponentsInChildren<Piece>(true).empty());
}

// Goes from the drawing stage into play, then follows the scene for about a second's worth of
// frames.
TEST(LevelManagerFight, StartingTheFightActivatesBothCartsAndDropsThePreview) {
  MatchTestWorld world;
  ASSERT_EQ(world.Start(), "");
  world.Frames(1);
  world.controller().StartFight();
  world.Frames(1);
  EXPECT_EQ(world.controller().State, GameController::States::play);
  // The thumbnail must be gone one frame after the start.
  EXPECT_FALSE(world.Find("Thumb"));
  world.Frames(61);
  // Read 62 frames after StartFight; the tolerance absorbs float rounding in the movement.
  EXPECT_NEAR(world.Find("Decor")->transform().position().y, 55, 1e-3);
}

}  // namespace
}  // namespace lancers::test
