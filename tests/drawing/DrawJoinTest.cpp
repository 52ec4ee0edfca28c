#include <gtest/gtest.h>

#include <cmath>

#include "drawing/Weapon.h"
#include "platform/system/LogCapture.h"
#include "tests/drawing/DrawingWorld.h"

namespace lancers::test {
namespace {

std::vector<Vector2> StraightLine(Vector2 from, int points, Vector2 step = {0.25f, 0}) {
  std::vector<Vector2> out;
  for (int i = 0; i < points; ++i) out.push_back(from + step * static_cast<float>(i));
  return out;
}

int IndexOf(const std::vector<Piece*>& list, const Piece* p) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == p) return static_cast<int>(i);
  return -1;
}

TEST(DrawJoin, AStraightLineGivesChainWeldedPiecesAndAllowsTheFightAfterTheyShow) {
  DrawingWorld w;
  const Vector2 start{-5, 16};
  w.Finalize(StraightLine(start, 13));  // 0 to 3.0
  const std::vector<Piece*> pieces = w.Drawn();
  ASSERT_EQ(pieces.size(), 4u);
  const float at[] = {0.75f, 1.5f, 2.25f, 3.0f};
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const Vector3 p = pieces[i]->transform().position();
    EXPECT_NEAR(p.x - start.x, at[i], 1e-5);
    EXPECT_NEAR(p.y, start.y, 1e-5);
    EXPECT_EQ(p.z, 0);
    EXPECT_TRUE(pieces[i]->rb()->isKinematic());
    EXPECT_TRUE(pieces[i]->check);
    EXPECT_EQ(DrawingWorld::JoinedTo(*pieces[i]),
              i == 0 ? std::vector<Piece*>{} : std::vector<Piece*>{pieces[i - 1]});
    EXPECT_EQ(&pieces[i]->transform().parent()->gameObject(), &w.cart->gameObject());
  }
  // The line moved into the pieces' plane.
  EXPECT_EQ(w.draw->line->GetPosition(0).z, 0);

  // Shown one after another, 0.025 s apart; the line clears and the fight is allowed at 0.1 s.
  EXPECT_FALSE(pieces[0]->gameObject().activeSelf());
  w.Frames(1);
  EXPECT_TRUE(pieces[0]->gameObject().activeSelf());
  EXPECT_FALSE(pieces[3]->gameObject().activeSelf());
  w.Frames(4);  // 5/60 s
  EXPECT_TRUE(pieces[3]->gameObject().activeSelf());
  EXPECT_FALSE(w.Find("FightBtn")->activeSelf());
  EXPECT_GT(w.draw->line->positionCount(), 0);
  w.Frames(1);  // 6/60 s = 0.1 s
  EXPECT_TRUE(w.Find("FightBtn")->activeSelf());
  EXPECT_FALSE(w.Find("Upgrades")->activeSelf());
  EXPECT_EQ(w.draw->line->positionCount(), 0);
}

TEST(DrawJoin, ATapOrAOnePieceStrokeDoesNotAllowTheFight) {
  struct Case {
    std::vector<Vector2> line;
    size_t pieces;
  };
  const Case cases[] = {{{{-5, 16}}, 0}, {StraightLine({-5, 16}, 4), 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pieces);
    DrawingWorld w;
    w.Finalize(c.line);
    EXPECT_EQ(w.Drawn().size(), c.pieces);
    w.Frames(1);
    if (c.pieces) {
      EXPECT_TRUE(w.Drawn()[0]->gameObject().activeSelf());
    }
    w.Frames(2);
    EXPECT_EQ(w.draw->line->positionCount(), 0);
    w.Frames(20);
    EXPECT_FALSE(w.Find("FightBtn")->activeSelf());
  }
}

TEST(DrawJoin, ALoopClosesOnTheSecondPiece) {
  DrawingWorld w;
  LogCapture log;
  std::vector<Vector2> circle;
  for (int i = 0; i <= 24; ++i) {
    const float a = static_cast<float>(i) * 6.2831853f / 25;
    circle.push_back(Vector2{-5, 16} + 1.0f * Vector2(std::cos(a), std::sin(a)));
  }
  w.Finalize(circle);
  const std::vector<Piece*> pieces = w.Drawn();
  ASSERT_GE(pieces.size(), 3u);
  ASSERT_LT(
      glm::distance(pieces.front()->transform().position(), pieces.back()->transform().position()),
      1.375f);
  EXPECT_TRUE(log.Contains("close link"));
  EXPECT_EQ(DrawingWorld::JoinedTo(*pieces.back()),
            (std::vector<Piece*>{pieces[pieces.size() - 2], pieces[1]}));

  DrawingWorld open;
  LogCapture openLog;
  open.Finalize(StraightLine({-5, 16}, 13));
  EXPECT_FALSE(openLog.Contains("close link"));
}

// The line turns back along itself one unit lower: returning pieces weld to the nearest piece at
// least eleven back, never to the ten before them.
TEST(DrawJoin, ACrossingWeldsToTheNearestPieceAtLeastElevenBack) {
  DrawingWorld w;
  std::vector<Vector2> line = StraightLine({-8, 16}, 41);                          // to x = 2
  for (Vector2 p : StraightLine({2, 15.75f}, 4, {0, -0.25f})) line.push_back(p);   // down to 15
  for (Vector2 p : StraightLine({1.75f, 15}, 30, {-0.25f, 0})) line.push_back(p);  // back left
  w.Finalize(line);
  const std::vector<Piece*> pieces = w.Drawn();
  int crossings = 0;
  for (size_t m = 0; m < pieces.size(); ++m) {
    SCOPED_TRACE(m);
    std::vector<Piece*> partners = DrawingWorld::JoinedTo(*pieces[m]);
    const Vector3 at = pieces[m]->transform().position();
    // The nearest piece at least 11 back within reach; the earlier one of equals.
    Piece* expected = nullptr;
    float best = 1.6f;
    for (size_t q = 0; q + 10 < m; ++q) {
      const float d = glm::distance(at, pieces[q]->transform().position());
      if (d < best) {
        best = d;
        expected = pieces[q];
      }
    }
    std::vector<Piece*> want;
    if (expected) want.push_back(expected);
    if (m > 0) want.push_back(pieces[m - 1]);
    EXPECT_EQ(partners, want);
    if (expected) {
      ++crossings;
      EXPECT_GE(static_cast<int>(m) - IndexOf(pieces, expected), 11);
    }
  }
  EXPECT_GE(crossings, 5);
}

// A long stroke back and forth in rows half a unit apart, as a filled-in body is drawn: every
// piece has many neighbours in reach, across the cells the search buckets them in. Each must be
// welded to what a scan of the whole stroke in order picks.
TEST(DrawJoin, ALongFilledStrokeWeldsAsAScanOfEveryPieceWould) {
  DrawingWorld w;
  std::vector<Vector2> line;
  Vector2 at{-9, 18};
  line.push_back(at);
  for (int row = 0; row < 12; ++row) {
    const float dx = row % 2 == 0 ? 0.25f : -0.25f;
    for (int i = 0; i < 56; ++i) line.push_back(at += Vector2(dx, 0));
    for (int i = 0; i < 2; ++i) line.push_back(at += Vector2(0, -0.25f));
  }
  w.Finalize(line);
  const std::vector<Piece*> pieces = w.Drawn();
  ASSERT_GE(pieces.size(), 200u);
  int crossings = 0;
  for (size_t m = 0; m < pieces.size(); ++m) {
    SCOPED_TRACE(m);
    const Vector3 here = pieces[m]->transform().position();
    Piece* expected = nullptr;
    float best = 1.6f;
    for (size_t q = 0; q + 10 < m; ++q) {
      const float d = glm::distance(here, pieces[q]->transform().position());
      if (d > 0 && d < best) {
        best = d;
        expected = pieces[q];
      }
    }
    std::vector<Piece*> want;
    if (expected) want.push_back(expected);
    if (m > 0) want.push_back(pieces[m - 1]);
    EXPECT_EQ(DrawingWorld::JoinedTo(*pieces[m]), want);
    crossings += expected != nullptr;
  }
  EXPECT_GT(crossings, static_cast<int>(pieces.size()) / 2);
}

TEST(DrawJoin, ASecondStrokeWeldsToTheFirstAndItsLastPieceTwice) {
  DrawingWorld w;
  LogCapture log;
  w.Finalize(StraightLine({-6, 16}, 25));  // along y = 16, pieces every 0.75
  const std::vector<Piece*> first = w.Drawn();
  w.Frames(10);
  // Down across the first stroke, ending just above it.
  w.Finalize(StraightLine({-3.2f, 19}, 12, {0, -0.25f}));
  const std::vector<Piece*> all = w.Drawn();
  const std::vector<Piece*> second(all.begin() + static_cast<long>(first.size()), all.end());
  ASSERT_GE(second.size(), 3u);
  EXPECT_TRUE(log.Contains("attach last piece"));
  for (size_t m = 0; m < second.size(); ++m) {
    SCOPED_TRACE(m);
    const Vector3 at = second[m]->transform().position();
    Piece* nearest = nullptr;
    float best = 1.6f;
    for (Piece* q : first) {
      const float d = glm::distance(at, q->transform().position());
      if (d < best) {
        best = d;
        nearest = q;
      }
    }
    std::vector<Piece*> want;
    if (nearest) want.push_back(nearest);
    if (m > 0) want.push_back(second[m - 1]);
    if (m + 1 == second.size()) {
      ASSERT_NE(nearest, nullptr);
      want.push_back(nearest);  // "attach last piece" welds it again
    }
    EXPECT_EQ(DrawingWorld::JoinedTo(*second[m]), want);
  }
}

TEST(DrawJoin, OfTwoPiecesAtTheSameDistanceTheEarlierIsChosen) {
  DrawingWorld w;
  w.Finalize({{-5, 16}, {-1, 16}, {1, 16}});  // pieces at x −1 and 1
  const std::vector<Piece*> first = w.Drawn();
  ASSERT_EQ(first.size(), 2u);
  w.Finalize({{0, 20}, {0, 17}});  // one piece at (0, 17): √2 from both
  const std::vector<Piece*> all = w.Drawn();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(DrawingWorld::JoinedTo(*all[2]), (std::vector<Piece*>{first[0], first[0]}));
}

// A wheel reaches its x scale + 0.7, both for its mark and for the fight-start welds; any other
// part reaches 1.6.
TEST(DrawJoin, AWheelsReachComesFromItsXScale) {
  struct Case {
    float scaleX;
    float distance;
    bool welded;
  };
  const Case cases[] = {
      {1.0f, 1.65f, true},  {1.0f, 1.69f, true}, {1.0f, 1.71f, false}, {2.0f, 2.65f, true},
      {2.0f, 2.75f, false}, {0.5f, 1.15f, true}, {0.5f, 1.25f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.scaleX) + " at " + std::to_string(c.distance));
    Json parts = Json::array({DrawingWorld::Part("Seat", {0, 10, 0}),
                              DrawingWorld::Part("Wheel", {5, 0, 0}, Json::array(), c.scaleX),
                              DrawingWorld::Part("Body", {-5, 0, 0})});
    DrawingWorld w(DrawingWorld::Scene(
        parts, {{"seat", "Cart/Seat"}, {"wheels", {"Cart/Wheel"}}, {"pieces", {"Cart/Body"}}}));
    // One piece straight above the wheel at the distance, and another far off.
    w.Finalize({{5, c.distance - 1}, {5, c.distance}, {5, c.distance + 4}});
    ASSERT_EQ(w.Drawn().size(), 2u);
    Piece* wheel = w.PieceAt("Cart/Wheel");
    EXPECT_EQ(wheel->check, c.welded);
    EXPECT_EQ(w.Find("Cart/Wheel/outline/checkmark")->activeSelf(), c.welded);
    w.draw->Activate();
    EXPECT_EQ(DrawingWorld::JoinedTo(*wheel),
              c.welded ? std::vector<Piece*>{w.Drawn()[0]} : std::vector<Piece*>{});
  }
}

TEST(DrawJoin, AWheelIsWeldedToEveryDrawnPieceInReach) {
  DrawingWorld w;
  // Along y = 1 above the back wheel at (−2, 0): pieces at x −3.25, −2.5, −1.75, −1.0 …
  w.Finalize(StraightLine({-4, 1}, 13));
  w.draw->Activate();
  Piece* wheel = w.PieceAt("Cart/WheelBack");
  std::vector<Piece*> want;
  for (Piece* p : w.Drawn())
    if (glm::distance(p->transform().position(), wheel->transform().position()) < 1.7f)
      want.push_back(p);
  ASSERT_GE(want.size(), 2u);
  EXPECT_EQ(DrawingWorld::JoinedTo(*wheel), want);
}

TEST(DrawJoin, ActivateWeldsTheBuiltInPartsAndHidesTheMarks) {
  DrawingWorld w;
  // Under the seat at (0, 1.5) and over both wheels and the body piece at (0, −3).
  w.Finalize(StraightLine({-3, 0.5f}, 25));
  w.Finalize(StraightLine({0, 0}, 13, {0, -0.25f}));
  w.Frames(10);
  Piece* seat = w.PieceAt("Cart/Seat");
  Piece* spear = w.PieceAt("Cart/Spear");
  Piece* body = w.PieceAt("Cart/Body");
  EXPECT_TRUE(seat->check);
  EXPECT_TRUE(spear->check);  // the first weapon follows the seat
  EXPECT_TRUE(body->check);
  w.draw->Activate();
  ASSERT_EQ(DrawingWorld::JointCount(*seat), 1);
  EXPECT_FALSE(w.draw->isBuiltIn(*DrawingWorld::JoinedTo(*seat)[0]));
  EXPECT_EQ(DrawingWorld::JoinedTo(*spear), std::vector<Piece*>{seat});
  ASSERT_EQ(DrawingWorld::JointCount(*body), 1);
  EXPECT_GE(DrawingWorld::JointCount(*w.PieceAt("Cart/WheelBack")), 1);
  EXPECT_GE(DrawingWorld::JointCount(*w.PieceAt("Cart/WheelFront")), 1);
  for (const char* part : {"Cart/Seat", "Cart/WheelBack", "Cart/Spear", "Cart/Body"})
    EXPECT_FALSE(w.Find(std::string(part) + "/outline")->activeSelf()) << part;
  for (Piece* p : w.Drawn()) {
    ASSERT_NE(p->outline, nullptr);
    EXPECT_FALSE(p->outline->gameObject().activeSelf());
  }
}

// Holding Space calls Activate every frame: each pair is welded once, and pieces drawn later
// are still welded by a later call.
TEST(DrawJoin, HoldingSpaceWeldsEachPairOnce) {
  DrawingWorld w;
  w.Finalize(StraightLine({-1.5f, 0.5f}, 7));  // under the seat, out of the front wheel's reach
  w.Frames(10);
  w.engine.input().KeyEvent("Space", true);
  w.Frames(5);
  Piece* seat = w.PieceAt("Cart/Seat");
  Piece* spear = w.PieceAt("Cart/Spear");
  EXPECT_EQ(DrawingWorld::JointCount(*seat), 1);
  EXPECT_EQ(DrawingWorld::JointCount(*spear), 1);
  EXPECT_EQ(DrawingWorld::JointCount(*w.PieceAt("Cart/WheelFront")), 0);
  w.engine.input().KeyEvent("Space", false);
  w.Frames(1);

  w.Finalize(StraightLine({1, 1}, 9));  // out to the front wheel at (2, 0)
  w.Frames(10);
  w.engine.input().KeyEvent("Space", true);
  w.Frames(3);
  EXPECT_GE(DrawingWorld::JointCount(*w.PieceAt("Cart/WheelFront")), 1);
  const int frontJoints = DrawingWorld::JointCount(*w.PieceAt("Cart/WheelFront"));
  w.Frames(3);
  EXPECT_EQ(DrawingWorld::JointCount(*w.PieceAt("Cart/WheelFront")), frontJoints);
  EXPECT_EQ(DrawingWorld::JointCount(*spear), 1);
  EXPECT_LE(DrawingWorld::JointCount(*seat), 2);
}

TEST(DrawJoin, APokingWeaponIsNeverWelded) {
  Json parts =
      Json::array({DrawingWorld::Part("Seat", {0, 1.5f, 0}),
                   DrawingWorld::Part("Lance", {1.5f, 2, 0},
                                      Json::array({{{"type", "Weapon"}, {"poking", true}}}))});
  DrawingWorld w(DrawingWorld::Scene(parts, {{"seat", "Cart/Seat"}, {"weapons", {"Cart/Lance"}}}));
  LogCapture log;
  w.draw->Activate();
  EXPECT_TRUE(log.Contains("poking connect"));
  EXPECT_EQ(DrawingWorld::JointCount(*w.PieceAt("Cart/Lance")), 0);
}

TEST(DrawJoin, TheMarksFollowThePointerAndThenTheRealPieces) {
  DrawingWorld w;
  Piece* seat = w.PieceAt("Cart/Seat");
  Piece* spear = w.PieceAt("Cart/Spear");
  const Vector3 seatScale = seat->transform().localScale();
  w.Press({0, 2.9f});  // within 1.6 of the seat at (0, 1.5): on, and the spear with it
  EXPECT_TRUE(seat->check);
  EXPECT_TRUE(spear->check);
  EXPECT_TRUE(w.Find("Cart/Seat/outline/checkmark")->activeSelf());
  EXPECT_EQ(seat->outline->color, (Color{0, 1, 0, 1}));
  w.Frames(5);
  EXPECT_NE(seat->transform().localScale(), seatScale);  // the mark pulses once
  w.Frames(40);
  EXPECT_EQ(seat->transform().localScale(), seatScale);
  w.Move({0, 8});  // stays on while the finger is away
  w.Move({0, 15});
  EXPECT_TRUE(seat->check);
  w.Release();  // no piece lies within reach of the seat: the pieces decide
  EXPECT_FALSE(seat->check);
  EXPECT_FALSE(spear->check);
  EXPECT_EQ(seat->outline->color, Color::White());
  EXPECT_FALSE(w.Find("Cart/Seat/outline/checkmark")->activeSelf());

  // A stroke under the seat leaves it marked; a clear turns every mark off.
  w.Stroke({{-1.5f, 0.5f}, {-1, 0.5f}, {-0.5f, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {1, 0.5f}});
  w.Frames(10);
  EXPECT_TRUE(seat->check);
  w.draw->ClrScr();
  EXPECT_FALSE(seat->check);
  EXPECT_FALSE(spear->check);
  for (const char* part : {"Cart/Seat", "Cart/WheelBack", "Cart/WheelFront", "Cart/Body"})
    EXPECT_FALSE(w.Find(std::string(part) + "/outline/checkmark")->activeSelf()) << part;
}

}  // namespace
}  // namespace lancers::test
