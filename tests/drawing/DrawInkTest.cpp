#include <gtest/gtest.h>

#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "tests/drawing/DrawingWorld.h"

namespace lancers::test {
namespace {

Slider& InkPot(DrawingWorld& w) {
  return *w.draw->inkPot;
}
bool Shown(DrawingWorld& w, const std::string& path) {
  return w.Find(path)->activeSelf();
}
Color InkTextColor(DrawingWorld& w) {
  return w.Find("Canvas/InkPot/InkText")->GetComponent<Text>()->color;
}

TEST(DrawInk, CapacityGrowsByTheStepPerInkLevel) {
  struct Case {
    int level;
    float capacity;
  };
  for (Case c : {Case{1, 20}, Case{6, 30}}) {
    SCOPED_TRACE(c.level);
    DrawingWorld w(
        DrawingWorld::Scene(DrawingWorld::StandardParts(), DrawingWorld::StandardFields()),
        c.level);
    EXPECT_FLOAT_EQ(w.draw->Ink(), c.capacity);
    EXPECT_FLOAT_EQ(InkPot(w).maxValue(), c.capacity);
    EXPECT_FLOAT_EQ(InkPot(w).value(), c.capacity);
    EXPECT_TRUE(Shown(w, "Canvas/InkPot/InkText"));
    EXPECT_FALSE(Shown(w, "Canvas/InkPot/OutInkText"));
    EXPECT_FALSE(Shown(w, "Cursor"));
  }
}

// A record may give any ink level; the cart still carries a bounded number of drawn pieces, and
// a stroke a bounded number of points, so a fight frame's cost stays bounded.
TEST(DrawInk, TheHighestInkLevelStillLaysABoundedNumberOfPieces) {
  DrawingWorld w(DrawingWorld::Scene(DrawingWorld::StandardParts(), DrawingWorld::StandardFields()),
                 10000);
  std::vector<Vector2> zigzag;
  for (int i = 0; i < 1400; ++i) zigzag.push_back({i % 2 ? 30.0f : -30.0f, 16.0f + i * 0.01f});
  w.Finalize(zigzag);
  EXPECT_EQ(w.Drawn().size(), Draw::kMaxDrawnPieces);
  w.Finalize({{-5, 10}, {5, 10}});
  EXPECT_EQ(w.Drawn().size(), Draw::kMaxDrawnPieces) << "a full cart takes no more";
  w.draw->ClrScr();
  // A long drag: the line stops growing at its bound, as when the ink runs out.
  w.Press({-5, 16});
  for (int i = 0; i < 2100; ++i) w.Move({i % 2 ? 4.0f : -4.0f, 16});
  EXPECT_LE(w.draw->line->positionCount(), Draw::kMaxStrokePoints);
  w.Release();
  EXPECT_LE(w.Drawn().size(), Draw::kMaxDrawnPieces);
}

TEST(DrawInk, InitHoldsTheBuiltInPartsAndShowsTheirOutlines) {
  DrawingWorld w;
  for (const char* part : {"Cart/Seat", "Cart/WheelBack", "Cart/WheelFront", "Cart/Spear"}) {
    SCOPED_TRACE(part);
    EXPECT_TRUE(w.PieceAt(part)->rb()->isKinematic());
    EXPECT_TRUE(w.Find(std::string(part) + "/outline")->activeSelf());
    EXPECT_FALSE(w.Find(std::string(part) + "/outline/checkmark")->activeSelf());
  }
  ASSERT_EQ(w.draw->builtinPieces().size(), 1u);
  EXPECT_EQ(w.draw->builtinPieces()[0].get(), w.PieceAt("Cart/Body"));
}

// A move of more than one step but less than two appends the pointer itself; a longer one lays
// points one step apart from the last point, trailing the pointer.
TEST(DrawInk, MovesAreSampledAndCharged) {
  struct Case {
    float move;
    std::vector<float> appended;  // offsets from the start point
    float cost;
    bool hidesTutorial;
  };
  const Case cases[] = {
      {0.25f, {}, 0, false},
      {0.3f, {0.3f}, 0.3f, true},
      {1.3f, {0, 0.25f, 0.5f, 0.75f, 1.0f}, 1.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.move);
    DrawingWorld w;
    const Vector2 start{-5, 16};
    w.Press(start);
    EXPECT_TRUE(w.draw->isNowDrawing());
    EXPECT_TRUE(Shown(w, "Cursor"));
    ASSERT_EQ(w.draw->line->positionCount(), 1);
    w.Move(start + Vector2(c.move, 0));
    ASSERT_EQ(w.draw->line->positionCount(), 1 + static_cast<int>(c.appended.size()));
    for (size_t i = 0; i < c.appended.size(); ++i) {
      const Vector3 p = w.draw->line->GetPosition(static_cast<int>(i) + 1);
      EXPECT_NEAR(p.x, start.x + c.appended[i], 1e-4) << i;
      EXPECT_NEAR(p.y, start.y, 1e-4);
      EXPECT_EQ(p.z, -2);
    }
    EXPECT_NEAR(w.draw->Ink(), 20 - c.cost, 1e-4);
    EXPECT_EQ(Shown(w, "Tutorial"), !c.hidesTutorial);
  }
}

TEST(DrawInk, AStrokeStartsOnlyWithMoreThanHalfAUnitOfInk) {
  struct Case {
    float ink;
    bool starts;
  };
  for (Case c : {Case{0.5f, false}, Case{0.51f, true}}) {
    SCOPED_TRACE(c.ink);
    DrawingWorld w;
    w.draw->SetInk(c.ink);
    w.draw->line->SetPositions({});
    const Vector3 gauge = InkPot(w).transform().localPosition();
    w.Press({-5, 16});
    EXPECT_EQ(w.draw->isNowDrawing(), c.starts);
    EXPECT_EQ(w.draw->line->positionCount(), c.starts ? 1 : 0);
    EXPECT_EQ(Shown(w, "Cursor"), c.starts);
    w.Frames(3);  // the gauge shakes when refused
    EXPECT_EQ(InkPot(w).transform().localPosition() != gauge, !c.starts);
    w.Frames(30);
    EXPECT_EQ(InkPot(w).transform().localPosition(), gauge);
  }
}

TEST(DrawInk, RunningOutStopsTheStrokeWhichIsStillFinalized) {
  DrawingWorld w;
  w.draw->SetInk(0.6f);
  w.Press({-5, 16});
  w.draw->SetInk(0.1f);
  w.Move({-4.7f, 16});  // a 0.3 step: appended, the ink goes below zero
  EXPECT_EQ(w.draw->line->positionCount(), 2);
  EXPECT_EQ(w.draw->Ink(), 0);
  EXPECT_FALSE(w.draw->isNowDrawing());
  EXPECT_FALSE(Shown(w, "Canvas/InkPot/InkText"));
  EXPECT_TRUE(Shown(w, "Canvas/InkPot/OutInkText"));
  w.Move({-4, 16});
  EXPECT_EQ(w.draw->line->positionCount(), 2);

  // Inside a long move: the point whose charge runs the ink out is the last one.
  DrawingWorld v;
  v.draw->SetInk(0.6f);
  v.Press({-5, 16});
  v.Move({-2, 16});  // twelve steps asked: 0 (free), 0.25, 0.25, then 0.25 runs it out
  EXPECT_EQ(v.draw->line->positionCount(), 5);
  EXPECT_EQ(v.draw->Ink(), 0);
  v.Move({5, 16});
  v.Move({5, 10});
  v.Release();
  EXPECT_EQ(v.Drawn().size(), 1u);  // 0.75 from the start: one piece
}

TEST(DrawInk, ExactlyZeroInkIsNotRunningOut) {
  DrawingWorld w;
  w.draw->SetInk(0);
  EXPECT_TRUE(Shown(w, "Canvas/InkPot/InkText"));
  EXPECT_FALSE(Shown(w, "Canvas/InkPot/OutInkText"));
}

// The label turns blue one update after the gauge falls below a third.
TEST(DrawInk, LowInkColourFollowsOneUpdateBehind) {
  DrawingWorld w;
  w.draw->SetInk(6.5f);  // gauge was full before
  EXPECT_EQ(InkTextColor(w), Color::White());
  w.draw->SetInk(6.4f);  // gauge was at 6.5, below 6.6
  EXPECT_EQ(InkTextColor(w), (Color{0, 0.57f, 0.97f, 1}));
  w.draw->SetInk(20);
  EXPECT_EQ(InkTextColor(w), (Color{0, 0.57f, 0.97f, 1}));  // only the clear sets it back
  w.draw->ClrScr();
  EXPECT_EQ(InkTextColor(w), Color::White());
}

TEST(DrawInk, ClearRemovesTheDrawingRefillsAndHidesTheFightButton) {
  DrawingWorld w;
  w.Stroke({{-5, 16}, {-4, 16}, {-3, 16}, {-2, 16}, {-1, 16}});
  w.Stroke({{-5, 18}, {-4, 18}, {-3, 18}, {-2, 18}});
  w.Frames(20);
  ASSERT_GT(w.Drawn().size(), 4u);
  EXPECT_TRUE(w.Find("FightBtn")->activeSelf());
  std::vector<Ref<Piece>> drawn;
  for (Piece* p : w.Drawn()) drawn.push_back(p);
  w.draw->inkPot->SetMaxValue(22);  // an ink upgrade bought while drawing

  w.draw->ClrScr();
  ASSERT_EQ(w.cart->pieces.size(), 1u);
  EXPECT_EQ(w.cart->pieces[0].get(), w.PieceAt("Cart/Body"));
  EXPECT_FLOAT_EQ(w.draw->Ink(), 22);
  EXPECT_FALSE(w.Find("FightBtn")->activeSelf());
  EXPECT_FALSE(w.Find("ClearBtn")->activeSelf());
  EXPECT_TRUE(Shown(w, "Canvas/InkPot/InkText"));
  EXPECT_FALSE(Shown(w, "Canvas/InkPot/OutInkText"));
  w.Frames(40);
  EXPECT_FLOAT_EQ(InkPot(w).value(), 22);
  for (const Ref<Piece>& p : drawn) EXPECT_FALSE(p);
}

// The cannon bought with a video is no part of the drawing: clearing keeps it.
TEST(DrawInk, ClearKeepsTheRewardedCannon) {
  Json parts = DrawingWorld::StandardParts();
  parts.push_back(DrawingWorld::Part("Cannon", {0, 3.5f, 0}));
  DrawingWorld w(DrawingWorld::Scene(parts, DrawingWorld::StandardFields()));
  w.Stroke({{-5, 16}, {-4, 16}, {-3, 16}});
  Piece* cannon = w.PieceAt("Cart/Cannon");
  w.cart->pieces.push_back(cannon);  // as the level setup appends it
  w.draw->ClrScr();
  w.Frames(1);
  ASSERT_NE(w.Find("Cart/Cannon"), nullptr);
  ASSERT_EQ(w.cart->pieces.size(), 2u);
  EXPECT_EQ(w.cart->pieces[0].get(), w.PieceAt("Cart/Body"));
  EXPECT_EQ(w.cart->pieces[1].get(), cannon);
}

TEST(DrawInk, NothingHappensOutsideTheDrawingState) {
  DrawingWorld w;
  GameController::inst->State = GameController::States::play;
  const Vector3 cursor = w.Find("Cursor")->transform().position();
  w.Press({-5, 16});
  w.Move({-3, 16});
  EXPECT_FALSE(w.draw->isNowDrawing());
  EXPECT_EQ(w.Find("Cursor")->transform().position(), cursor);
  EXPECT_EQ(w.draw->line->positionCount(), 0);
}

TEST(DrawInk, TheCursorFollowsThePointerInTheDrawingPlane) {
  DrawingWorld w;
  w.Move({3, 4});
  const Vector3 at = w.Find("Cursor")->transform().position();
  EXPECT_NEAR(at.x, 3, 1e-3);
  EXPECT_NEAR(at.y, 4, 1e-3);
  EXPECT_EQ(at.z, -2);
  EXPECT_FALSE(Shown(w, "Cursor"));  // hidden until a stroke starts
}

// A tap refused for lack of ink, released before the last stroke's line has cleared, must not
// lay that stroke's pieces again.
TEST(DrawInk, AReleaseFinalizesOnlyAStrokeThatWasStarted) {
  DrawingWorld w;
  w.Press({-5, 16});
  for (float x = -4.5f; x <= 0; x += 0.5f) w.Move({x, 16});
  w.draw->SetInk(0.3f);
  w.Release();
  const size_t pieces = w.cart->pieces.size();
  ASSERT_GT(w.draw->line->positionCount(), 0);  // not cleared yet
  w.Press({-5, 16});
  w.Release();
  EXPECT_EQ(w.cart->pieces.size(), pieces);
}

}  // namespace
}  // namespace lancers::test
