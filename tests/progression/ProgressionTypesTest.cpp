/*
 * Checks the progression components as they come out of scene loading: fixture data, the placement
 * name each upgrade button derives from its type, and which offline earnings view is current. The
 * last two tests load a scene and inspect it without running a frame, so what they expect must
 * already hold when LoadJson returns.
 */
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "progression/OfflineEarningsView.h"
#include "progression/RegisterProgressionTypes.h"
#include "progression/UpgradeButton.h"
#include "tests/support/GameTypesCheck.h"

namespace lancers::test {
namespace {

TEST(ProgressionTypes, FixtureValuesArriveAndSurviveCopiesAndDumps) {
  CheckFolderFixture("GameTypes/Progression", RegisterProgressionTypes);
}

// Each button knows its track's video placement from its type; buttons come with a Button.
TEST(ProgressionTypes, UpgradeButtonsTakeTheirTracksPlacement) {
  GameEngine t;
  ASSERT_EQ(t.LoadJson(R"({"name": "T", "objects": [
      {"name": "None", "components": [{"type": "UpgradeButton"}]},
      {"name": "Ink", "components": [{"type": "UpgradeButton", "theType": "Ink"}]},
      {"name": "Speed", "components": [{"type": "UpgradeButton", "theType": "Speed"}]},
      {"name": "Health", "components": [{"type": "UpgradeButton", "theType": "Health"}]},
      {"name": "Offline", "components": [{"type": "UpgradeButton", "theType": "Offline"}]}]})"),
            "");
  // The object None leaves theType out of its JSON, so it covers the default value, whose
  // placement is empty.
  const std::pair<const char*, const char*> cases[] = {{"None", ""},
                                                       {"Ink", "dj_mfzs"},
                                                       {"Speed", "box_mfzs"},
                                                       {"Health", "buff_mfzs"},
                                                       {"Offline", "gold_mfzs"}};
  for (auto [name, placement] : cases) {
    GameObject* o = t.Find(name);
    EXPECT_EQ(o->GetComponent<UpgradeButton>()->adName(), placement) << name;
    // The scene lists only an UpgradeButton on these objects, so the Button must have been added
    // along with it.
    EXPECT_NE(o->GetComponent<Button>(), nullptr) << name;
  }
}

// The popup's holder registers the instance created last and starts with the popup hidden.
TEST(ProgressionTypes, TheLatestOfflineViewIsTheOneAskedAndItsPopupStartsHidden) {
  GameEngine t;
  ASSERT_EQ(t.LoadJson(R"({"name": "T", "objects": [
      {"name": "First", "components": [{"type": "OfflineEarningsView", "view": "First/Popup"}],
       "children": [{"name": "Popup"}]},
      {"name": "Second", "components": [{"type": "OfflineEarningsView", "view": "Second/Popup"}],
       "children": [{"name": "Popup"}]}]})"),
            "");
  // Both views are created by one load, and the one listed second ends up in the static inst.
  EXPECT_EQ(OfflineEarningsView::inst.get(), t.Find("Second")->GetComponent<OfflineEarningsView>());
  // Neither popup is marked inactive in the JSON, so the hiding comes from the view. It applies to
  // First as well, although inst no longer points to it.
  EXPECT_FALSE(t.Find("First/Popup")->activeSelf());
  EXPECT_FALSE(t.Find("Second/Popup")->activeSelf());
}

}  // namespace
}  // namespace lancers::test
