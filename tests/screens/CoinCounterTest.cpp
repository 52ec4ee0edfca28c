/*
 * Puts a small canvas with a coin image and a caption into an engine, changes the caption, and
 * reads the coin's horizontal scale to see whether it punched. CoinCounter finds both objects
 * through the paths in the JSON, so those paths must follow the object tree. Each case builds its
 * own engine, so no punch carries over from one case to the next.
 */
#include "screens/CoinCounter.h"

#include <gtest/gtest.h>

#include "platform/core/Transform.h"
#include "platform/ui/Text.h"
#include "tests/support/GameTypesCheck.h"

namespace lancers::test {
namespace {

const char* kCounter = R"({"name": "T", "objects": [{"name": "Canvas",
    "components": [{"type": "Canvas"}], "children": [
    {"name": "Money", "components": [{"type": "RectTransform"},
        {"type": "CoinCounter", "caption": "Canvas/Money/Caption", "icon": "Canvas/Money/Coin",
         "punchScale": 1.5, "punchTime": 0.25}],
     "children": [
        {"name": "Coin", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
        {"name": "Caption", "components": [{"type": "Text", "text": "10"}]}]}]}]})";

struct Counter : GameEngine {
  Counter() {
    EXPECT_EQ(LoadJson(kCounter), "");
    Frames(1);
  }
  Text& caption() { return *Find("Canvas/Money/Caption")->GetComponent<Text>(); }
  float iconScale() { return Find("Canvas/Money/Coin")->transform().localScale().x; }
};

// The coin grows while it punches, and settles at rest once the punch time is over; a total that
// does not change, or the total a layer is shown with, never punches.
TEST(CoinCounter, ANewTotalPunchesTheCoinOnceAndItSettles) {
  struct Case {
    const char* name;
    bool change;
    bool reshow;
    int frames;
    bool punching;
  };
  const Case cases[] = {
      {"unchanged", false, false, 5, false},
      {"changed, mid punch", true, false, 8, true},
      {"changed, over", true, false, 20, false},
      {"changed while hidden", true, true, 8, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Counter t;
    t.Frames(3);
    EXPECT_FLOAT_EQ(t.iconScale(), 1);
    // The text changes while the object is inactive, so 60 is already in the caption when the
    // widget comes back and has to count as its resting total.
    if (c.reshow) t.Find("Canvas/Money")->SetActive(false);
    if (c.change) t.caption().SetText("60");
    if (c.reshow) t.Find("Canvas/Money")->SetActive(true);
    t.Frames(c.frames);
    if (c.punching) {
      EXPECT_GT(t.iconScale(), 1.2f);
      // punchScale is 1.5, so the scale may reach that value but not pass it.
      EXPECT_LE(t.iconScale(), 1.5f);
    } else {
      EXPECT_FLOAT_EQ(t.iconScale(), 1);
    }
  }
}

}  // namespace
}  // namespace lancers::test
