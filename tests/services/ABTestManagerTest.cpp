/*
 * Checks the feature flags a scene gives to ABTestManager: which keep the scene's value, which are
 * forced off, which manager stays when there are two, and how the boss flag and the win count make
 * a boss match. Scenes are JSON strings loaded into a test engine, and the manager is then read
 * through its static instance pointer, so a load has to come first.
 */
#include <gtest/gtest.h>

#include "platform/core/SceneManager.h"
#include "services/ABTestManager.h"
#include "tests/services/ServicesTestEngine.h"

namespace lancers::test {
namespace {

// The rows below fill this by position, so a field added or moved here changes the meaning of
// every row.
struct Flags {
  bool rewardedVideos, visualUpgrades, emojiBubble, coins, oldMoney, bosses,
      dynamicResolutionCamera, incremental, highSpeed;
};

// Writes out every flag, the false ones too, so the manager's own defaults play no part in the
// comparison.
std::string SceneWith(const Flags& f) {
  auto b = [](bool v) { return v ? "true" : "false"; };
  return std::string(R"({"objects": [{"name": "Flags", "components": [{"type": "ABTestManager",)") +
         "\"rewardedVideos\": " + b(f.rewardedVideos) +
         ", \"visualUpgrades\": " + b(f.visualUpgrades) + ", \"emojiBubble\": " + b(f.emojiBubble) +
         ", \"coins\": " + b(f.coins) + ", \"oldMoney\": " + b(f.oldMoney) +
         ", \"bosses\": " + b(f.bosses) +
         ", \"dynamicResolutionCamera\": " + b(f.dynamicResolutionCamera) +
         ", \"incremental\": " + b(f.incremental) + ", \"highSpeed\": " + b(f.highSpeed) + "}]}]}";
}

TEST(ABTestManager, CoinsAndVisualUpgradesAreOffWhateverTheSceneSaysTheRestAsSet) {
  // The second row turns on only visualUpgrades and coins, the two that must come out off; the
  // third has everything off.
  const Flags cases[] = {
      {true, true, true, true, true, true, true, true, true},
      {false, true, false, true, false, false, false, false, false},
      {false, false, false, false, false, false, false, false, false},
      // The shipped mix: bosses, emoji bubble, incremental and rewarded videos on.
      {true, true, true, true, false, true, false, true, false},
  };
  for (const Flags& f : cases) {
    ServicesTestEngine t;
    ASSERT_EQ(t.LoadJson(SceneWith(f)), "");
    ABTestManager* m = ABTestManager::instance.get();
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(m->coins);
    EXPECT_FALSE(m->visualUpgrades);
    EXPECT_EQ(m->rewardedVideos, f.rewardedVideos);
    EXPECT_EQ(m->emojiBubble, f.emojiBubble);
    EXPECT_EQ(m->oldMoney, f.oldMoney);
    EXPECT_EQ(m->bosses, f.bosses);
    EXPECT_EQ(m->dynamicResolutionCamera, f.dynamicResolutionCamera);
    EXPECT_EQ(m->incremental, f.incremental);
    EXPECT_EQ(m->highSpeed, f.highSpeed);
  }
}

TEST(ABTestManager, OneManagerPerSceneAndAReloadBringsTheNewOne) {
  ServicesTestEngine t;
  ASSERT_EQ(t.LoadJson(R"({"objects": [
    {"name": "First", "components": [{"type": "ABTestManager", "bosses": true}]},
    {"name": "Second", "components": [{"type": "ABTestManager", "coins": true}]}]})"),
            "");
  // A frame passes before the second object is looked for, so a removal put off until the frame's
  // end has been carried out.
  t.Frame();
  ABTestManager* first = ABTestManager::instance.get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject().name, "First");
  EXPECT_EQ(t.Find("Second"), nullptr) << "the second one removes its object";
  EXPECT_FALSE(first->coins);

  // The load replaces the scene's manager, so the pointer has to be fetched again; `first` is not
  // used after this.
  t.Load("AdsCorner");
  ABTestManager* next = ABTestManager::instance.get();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->gameObject().name, "Flags");
  EXPECT_TRUE(next->incremental);
  EXPECT_FALSE(next->coins);
  EXPECT_FALSE(next->visualUpgrades);
}

TEST(ABTestManager, TheBossRule) {
  struct Case {
    bool bosses;
    int wins;
    bool boss;
  };
  // The count is of wins before the match, so 9 leads to the tenth match and 10 does not. The last
  // two rows show that the flag alone can switch the rule off.
  const Case cases[] = {{true, 0, false},  {true, 9, true},  {true, 10, false}, {true, 19, true},
                        {true, 20, false}, {true, 29, true}, {false, 9, false}, {false, 19, false}};
  ServicesTestEngine t;
  ASSERT_EQ(
      t.LoadJson(R"({"objects": [{"name": "F", "components": [{"type": "ABTestManager"}]}]})"), "");
  for (const Case& c : cases) {
    // The flag is set on the live manager, so one loaded scene serves all rows.
    ABTestManager::instance->bosses = c.bosses;
    EXPECT_EQ(ABTestManager::instance->IsBossMatch(c.wins), c.boss) << c.bosses << " " << c.wins;
  }
}

}  // namespace
}  // namespace lancers::test
