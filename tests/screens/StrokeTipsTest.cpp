// A stroke that lays no piece gives its ink back and is explained by a floating tip.
#include <gtest/gtest.h>

#include "screens/StrokeTips.h"
#include "tests/drawing/DrawingWorld.h"

namespace lancers::test {
namespace {

TEST(StrokeTips, AStrokeWithoutAPieceGivesItsInkBackAndSaysSo) {
  struct Case {
    const char* what;
    std::vector<Vector2> stroke;  // far above the cart, touching no built-in part
    size_t pieces;
    float inkLeft;
    int tips;
  };
  const Case cases[] = {
      {"a tap", {{0, 16}}, 0, 20, 1},
      {"a short flick", {{0, 16}, {0.3f, 16}, {0.45f, 16}}, 0, 20, 1},
      {"a line", {{0, 16}, {0.4f, 16}, {0.8f, 16}, {1.2f, 16}, {1.6f, 16}, {2, 16}}, 2, 18, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DrawingWorld w(DrawingWorld::Scene(
        DrawingWorld::StandardParts(), DrawingWorld::StandardFields(),
        Json::array(
            {{{"name", "Tips"}, {"components", Json::array({{{"type", "StrokeTips"}}})}}})));
    StrokeTips* tips = w.Find("Tips")->GetComponent<StrokeTips>();
    w.Stroke(c.stroke);
    w.Frames(30);
    EXPECT_EQ(w.Drawn().size(), c.pieces);
    EXPECT_NEAR(w.draw->Ink(), c.inkLeft, 1e-4);
    EXPECT_NEAR(w.draw->inkPot->value(), c.inkLeft, 1e-4);
    EXPECT_EQ(tips->tipsShown(), c.tips);
    EXPECT_EQ(tips->lastTip(), c.tips ? "Draw a longer line" : "");
  }
}

// Ink that ran out on a stroke too short for a piece comes back, and the gauge says so.
TEST(StrokeTips, RefundedInkShowsTheGaugeAgain) {
  DrawingWorld w;
  w.draw->SetInk(0.51f);
  w.Press({0, 16});
  w.Move({0.27f, 16});
  w.Move({0.53f, 16});
  EXPECT_TRUE(w.Find("Canvas/InkPot/OutInkText")->activeSelf()) << "the ink ran out on the way";
  w.Release();
  w.Frames(30);
  EXPECT_TRUE(w.Drawn().empty());
  EXPECT_NEAR(w.draw->Ink(), 0.53f, 1e-4);
  EXPECT_TRUE(w.Find("Canvas/InkPot/InkText")->activeSelf());
  EXPECT_FALSE(w.Find("Canvas/InkPot/OutInkText")->activeSelf());
}

}  // namespace
}  // namespace lancers::test
