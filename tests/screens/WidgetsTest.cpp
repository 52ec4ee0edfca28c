#include <gtest/gtest.h>

#include <string>

#include "platform/core/Transform.h"
#include "platform/ui/Text.h"
#include "screens/FloatTipManager.h"
#include "screens/SwitchBtn.h"
#include "tests/support/GameTypesCheck.h"

namespace lancers::test {
namespace {

const char* kTips = R"({"name": "T", "objects": [
    {"name": "Tips", "components": [{"type": "FloatTipManager", "prefabTip": "GameTypes/Tip"}]}]})";

int TipCount(GameEngine& t) {
  return static_cast<int>(t.Find("Tips")->transform().childCount());
}

// A tip stays put for its stay, rises 100 units over the next second, then is gone; two tips
// run side by side, each on its own clock.
TEST(FloatTipManager, ATipStaysThenRisesAndIsGone) {
  GameEngine t;
  ASSERT_EQ(t.LoadJson(kTips), "");
  t.Frames(1);
  FloatTipManager::Show("short of coins", 1);
  t.Frames(30);
  FloatTipManager::Show("later", 1);
  ASSERT_EQ(TipCount(t), 2);
  Transform& first = *t.Find("Tips")->transform().GetChild(0);
  EXPECT_EQ(first.gameObject().GetComponent<Text>()->text, "short of coins");
  float startY = first.position().y;
  t.Frames(29);  // 59 frames: still waiting
  EXPECT_FLOAT_EQ(first.position().y, startY);
  t.Frames(32);  // mid-rise
  EXPECT_GT(first.position().y, startY);
  EXPECT_LT(first.position().y, startY + 100);
  t.Frames(30);  // just past 2 s: the first is gone, the second still rising
  EXPECT_EQ(TipCount(t), 1);
  t.Frames(31);
  EXPECT_EQ(TipCount(t), 0);
}

TEST(FloatTipManager, ShowWithoutAManagerDoesNothing) {
  GameEngine t;
  ASSERT_EQ(t.LoadJson(R"({"name": "T", "objects": [{"name": "Empty"}]})"), "");
  t.Frames(1);
  EXPECT_EQ(FloatTipManager::inst(), nullptr);
  FloatTipManager::Show("nobody listens", 1);
  t.Frames(2);
  EXPECT_EQ(t.Find("Empty")->transform().childCount(), 0);
}

// The switch finds its parts by name when the scene leaves them unset and starts off; with a
// part missing it reads off and ignores writes.
TEST(SwitchBtn, FindsItsPartsStartsOffAndIgnoresWritesWithAPartMissing) {
  const struct {
    const char* children;
    bool complete;
  } cases[] = {
      {R"([{"name": "bgOn"}, {"name": "markOff", "active": false}])", true},
      {R"([{"name": "markOff"}])", false},
      {R"([{"name": "bgOn"}])", false},
  };
  for (const auto& c : cases) {
    GameEngine t;
    ASSERT_EQ(t.LoadJson(std::string(R"({"name": "T", "objects": [{"name": "Switch",
        "components": [{"type": "SwitchBtn"}], "children": )") +
                         c.children + "}]}"),
              "");
    t.Frames(1);
    SwitchBtn& sw = *t.Find("Switch")->GetComponent<SwitchBtn>();
    EXPECT_FALSE(sw.isOn()) << c.children;
    if (c.complete) {
      EXPECT_FALSE(t.Find("Switch/bgOn")->activeSelf());
      EXPECT_TRUE(t.Find("Switch/markOff")->activeSelf());
    }
    sw.SetIsOn(true);
    EXPECT_EQ(sw.isOn(), c.complete) << c.children;
    sw.SetIsOn(false);
    EXPECT_FALSE(sw.isOn()) << c.children;
  }
}

}  // namespace
}  // namespace lancers::test
