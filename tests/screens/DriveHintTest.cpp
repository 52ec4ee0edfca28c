// The drive hint: up from the start of the fight for a player who has neither won nor dragged,
// fading out at the first sideways drag, which the store remembers.
#include <gtest/gtest.h>

#include "platform/system/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "screens/DriveHint.h"
#include "services/GameData.h"
#include "tests/drawing/DrawingWorld.h"

namespace lancers::test {
namespace {

// Builds the canvas with the hint on it. DriveHint sits on Hint and names its panel and hand by
// full path, so renaming an object here means changing those strings too.
Json HintObject() {
  // Adds a RectTransform to whatever components are passed in, so an object built through it can
  // be laid out even when the caller names none.
  auto rect = [](const std::string& name, Json components = Json::array()) {
    components.push_back({{"type", "RectTransform"}});
    return Json{{"name", name}, {"components", components}};
  };
  Json panel = rect("Panel");
  panel["children"] =
      Json::array({rect("Caption", Json::array({{{"type", "Text"}, {"text", "Drag"}}})),
                   rect("Hand", Json::array({{{"type", "Image"}, {"color", {1, 1, 1, 0.8}}}}))});
  Json hint = rect("Hint", Json::array({{{"type", "DriveHint"},
                                         {"panel", "HintCanvas/Hint/Panel"},
                                         {"hand", "HintCanvas/Hint/Panel/Hand"},
                                         {"sweepPixels", 100},
                                         {"sweepSeconds", 1},
                                         {"fadeSeconds", 0.25}}}));
  hint["children"] = Json::array({panel});
  return {{"name", "HintCanvas"},
          {"components", Json::array({{{"type", "Canvas"}}})},
          {"children", Json::array({hint})}};
}

struct HintWorld : DrawingWorld {
  HintWorld()
      : DrawingWorld(DrawingWorld::Scene(DrawingWorld::StandardParts(),
                                         DrawingWorld::StandardFields(),
                                         Json::array({HintObject()}))) {}
  DriveHint& hint() { return *Find("HintCanvas/Hint")->GetComponent<DriveHint>(); }
  // Reads the panel's own flag, not that of the Hint object above it, which carries the component.
  bool PanelShown() { return Find("HintCanvas/Hint/Panel")->activeSelf(); }
  float HandX() {
    return Find("HintCanvas/Hint/Panel/Hand")->GetComponent<RectTransform>()->anchoredPosition().x;
  }
  // Sets the state directly instead of drawing a cart and pressing the fight button. The frame
  // after it lets the hint notice the change.
  void Fight() {
    GameController::inst->State = GameController::States::play;
    Frames(1);
  }
};

TEST(DriveHint, ShownAtTheFightOnlyToANewPlayerWhoNeverDragged) {
  struct Case {
    int wins;
    bool droveBefore;
    bool shown;
  };
  for (const Case& c : {Case{0, false, true}, Case{0, true, false}, Case{1, false, false}}) {
    SCOPED_TRACE(testing::Message() << c.wins << " wins, drove before " << c.droveBefore);
    HintWorld w;
    // The store and the win count are set after the scene has loaded but before the state turns to
    // play, which is when the hint has to decide.
    GameData::SetBool(DriveHint::kDroveOnce, c.droveBefore);
    GameController::inst->loadedData.gamesWin = c.wins;
    w.Frames(3);
    EXPECT_FALSE(w.PanelShown()) << "never while drawing";
    w.Fight();
    EXPECT_EQ(w.PanelShown(), c.shown);
    EXPECT_EQ(w.hint().showing(), c.shown);
  }
}

TEST(DriveHint, TheFirstSidewaysDragFadesItOutForGood) {
  HintWorld w;
  GameData::SetBool(DriveHint::kDroveOnce, false);
  GameController::inst->loadedData.gamesWin = 0;
  w.Fight();
  ASSERT_TRUE(w.PanelShown());
  const float start = w.HandX();
  w.Frames(12);  // about a quarter of the sweep: the hand is out to one side
  // The bounds are half and all of the 100 sweepPixels set in the scene, measured from the hand's
  // place after the first fight frame.
  EXPECT_GT(w.HandX() - start, 50);
  EXPECT_LE(w.HandX() - start, 100);

  // A finger held still, or moved up and down, is not a drag.
  w.engine.input().PointerDown({500, 900});
  w.Frames(1);
  // 3 pixels sideways against 200 up or down: the long vertical move must not make up for the
  // small sideways one.
  w.engine.input().PointerMove({503, 700});
  w.Frames(5);
  EXPECT_TRUE(w.PanelShown());
  EXPECT_FALSE(GameData::GetBool(DriveHint::kDroveOnce, false));

  // Now 40 pixels sideways from the press at 500, with the height unchanged, so only the sideways
  // distance can set off the fade.
  w.engine.input().PointerMove({540, 700});
  w.Frames(1);
  EXPECT_TRUE(GameData::GetBool(DriveHint::kDroveOnce, false));
  EXPECT_TRUE(w.hint().showing()) << "it fades rather than vanishing";
  // Taken after the first frame of the fade and compared with a later reading of the same image,
  // because the hand starts at an alpha of 0.8, not 1.
  const float faded = w.Find("HintCanvas/Hint/Panel/Hand")->GetComponent<Image>()->color.a;
  w.Frames(5);
  EXPECT_LT(w.Find("HintCanvas/Hint/Panel/Hand")->GetComponent<Image>()->color.a, faded);
  // With the frames before it this makes 26 since the drag, about 0.43 s at sixty frames a second
  // and well past the fadeSeconds of 0.25.
  w.Frames(20);
  EXPECT_FALSE(w.PanelShown());
  EXPECT_FALSE(w.hint().showing());
  w.engine.input().PointerUp();
  w.Frames(1);

  // What the next match reads: the store's own key.
  EXPECT_EQ(Prefs::GetInt("MOLVENTA_droveOnce", 0), 1);
}

}  // namespace
}  // namespace lancers::test
