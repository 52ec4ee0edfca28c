#include <gtest/gtest.h>

#include "screens/FloatTipManager.h"
#include "screens/RegisterScreensTypes.h"
#include "screens/UIManager.h"
#include "tests/support/GameTypesCheck.h"

namespace lancers::test {
namespace {

TEST(ScreensTypes, FixtureValuesArriveAndSurviveCopiesAndDumps) {
  CheckFolderFixture("GameTypes/Screens", RegisterScreensTypes);
}

const char* kTwoScreenManagers = R"({"name": "T", "objects": [
    {"name": "First", "components": [{"type": "UIManager"}]},
    {"name": "Second", "components": [{"type": "UIManager"}, {"type": "FloatTipManager"}]}]})";

// The live screen manager keeps its place; a duplicate goes with its object. After a reload the
// old one is gone, so the new scene's manager takes the place.
TEST(ScreensTypes, AScreenManagerDuplicateDestroysItselfAndAReloadRegistersAnew) {
  GameEngine t;
  ASSERT_EQ(t.LoadJson(kTwoScreenManagers), "");
  t.Frames(1);
  ASSERT_NE(t.Find("First"), nullptr);
  EXPECT_EQ(t.Find("Second"), nullptr);
  EXPECT_EQ(UIManager::instance.get(), t.Find("First")->GetComponent<UIManager>());

  ASSERT_EQ(t.LoadJson(kTwoScreenManagers), "");
  t.Frames(1);
  ASSERT_NE(t.Find("First"), nullptr);
  EXPECT_EQ(t.Find("Second"), nullptr);
  EXPECT_EQ(UIManager::instance.get(), t.Find("First")->GetComponent<UIManager>());
}

// The tip manager is the one created last, not the first.
TEST(ScreensTypes, TheLatestTipManagerShowsTips) {
  GameEngine t;
  ASSERT_EQ(t.LoadJson(R"({"name": "T", "objects": [
      {"name": "A", "components": [{"type": "FloatTipManager"}]},
      {"name": "B", "components": [{"type": "FloatTipManager"}]}]})"),
            "");
  EXPECT_EQ(FloatTipManager::inst(), t.Find("B")->GetComponent<FloatTipManager>());
}

}  // namespace
}  // namespace lancers::test
