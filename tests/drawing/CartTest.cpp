/*
 * Checks how a cart chooses its wheels, goes live and loses parts. Worlds come either from the
 * standard DrawingWorld or from a seat and a row of wheels built by the two helpers below. Tests
 * then act on the cart directly, drawing a line first where welds matter, and read back roles,
 * life and whether bodies are held.
 */
#include <gtest/gtest.h>

#include "platform/core/LayerSettings.h"
#include "tests/drawing/DrawingWorld.h"

namespace lancers::test {
namespace {

// Wheels are named W0, W1 and so on in list order, all at height 0 with the seat above them at
// 1.5.
Json Wheels(const std::vector<float>& xs) {
  Json parts = Json::array({DrawingWorld::Part("Seat", {0, 1.5f, 0})});
  for (size_t i = 0; i < xs.size(); ++i)
    parts.push_back(DrawingWorld::Part("W" + std::to_string(i), {xs[i], 0, 0}));
  return parts;
}
// The count must equal the number of positions given to Wheels, since the paths are built from the
// same indices.
Json WheelFields(size_t count, bool boss = false) {
  Json wheels = Json::array();
  for (size_t i = 0; i < count; ++i) wheels.push_back("Cart/W" + std::to_string(i));
  return {{"seat", "Cart/Seat"}, {"wheels", wheels}, {"isBoss", boss}};
}

// The smallest x becomes the back wheel and the largest the front. For {0, -1, 1} that is W1 and
// W2, and a lone wheel takes both roles.
TEST(Cart, ActivationPicksTheFrontAndBackWheels) {
  struct Case {
    std::vector<float> xs;
    int back, front;
  };
  const Case cases[] = {
      {{0, -1, 1}, 1, 2},
      {{1, 1, -1}, 2, 0},  // of equals the earlier keeps the role
      {{-1, -1, 0}, 0, 2},
      {{3}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xs.size());
    DrawingWorld w(DrawingWorld::Scene(Wheels(c.xs), WheelFields(c.xs.size())));
    w.cart->Activate();
    EXPECT_EQ(w.cart->backWheel.get(), w.PieceAt("Cart/W" + std::to_string(c.back)));
    EXPECT_EQ(w.cart->frontWheel.get(), w.PieceAt("Cart/W" + std::to_string(c.front)));
  }
  DrawingWorld none(DrawingWorld::Scene(Wheels({}), WheelFields(0)));
  none.cart->Activate();
  EXPECT_FALSE(none.cart->frontWheel);
  EXPECT_FALSE(none.cart->backWheel);
}

TEST(Cart, ActivationReleasesEveryBodyAndBreaksOffUnheldWheels) {
  DrawingWorld w;
  // Under the seat and over the back wheel only.
  std::vector<Vector3> line;
  // Thirteen points from x -3 to 0. The right end is still about 2.06 from the front wheel at (2,
  // 0), beyond its reach.
  for (int i = 0; i < 13; ++i) line.push_back({-3 + 0.25f * i, 0.5f, -2});
  w.draw->line->SetPositions(line);
  w.draw->FinalizeDraw();
  // The welds are made here, so this comes before the cart's own Activate, which breaks off wheels
  // that nothing holds.
  w.draw->Activate();
  w.cart->gameObject().SetActive(false);
  w.cart->Activate();
  EXPECT_TRUE(w.cart->gameObject().activeSelf());
  Piece* back = w.PieceAt("Cart/WheelBack");
  Piece* front = w.PieceAt("Cart/WheelFront");
  EXPECT_TRUE(back->alive);
  EXPECT_FALSE(front->alive);
  EXPECT_LE(front->hp, 0);
  EXPECT_EQ(front->gameObject().layer(), LayerMask::NameToLayer("DeadParts"));
  EXPECT_EQ(w.cart->frontWheel.get(), front);  // a broken wheel still takes its role
  for (const char* part :
       {"Cart/Seat", "Cart/WheelBack", "Cart/WheelFront", "Cart/Spear", "Cart/Body"})
    EXPECT_FALSE(w.PieceAt(part)->rb()->isKinematic()) << part;
  for (Piece* p : w.Drawn()) EXPECT_FALSE(p->rb()->isKinematic());
}

TEST(Cart, AddedPiecesComeLastAndStayFixed) {
  DrawingWorld w;
  Piece* extra = w.PieceAt("Cart/Body");
  // Released first, so that the last check proves AddPiece fixes the body again.
  extra->rb()->SetIsKinematic(false);
  w.cart->AddPiece(*extra);
  EXPECT_EQ(w.cart->pieces.back().get(), extra);
  EXPECT_TRUE(extra->rb()->isKinematic());
}

TEST(Cart, WheelsTooFarFromTheSeatBreakOff) {
  struct Case {
    bool boss;
    float distance;
    bool breaks;
  };
  const Case cases[] = {{false, 9.5f, false},
                        {false, 10.5f, true},
                        {true, 10.5f, false},
                        {true, 59.5f, false},
                        {true, 60.5f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.boss) + " " + std::to_string(c.distance));
    DrawingWorld w(DrawingWorld::Scene(Wheels({-1}), WheelFields(1, c.boss)));
    Piece* wheel = w.PieceAt("Cart/W0");
    // Moved sideways at the seat's own height, so the offset is the exact distance.
    wheel->transform().SetPosition(w.cart->seat->transform().position() +
                                   Vector3(c.distance, 0, 0));
    EXPECT_TRUE(wheel->alive);
    // The break happens during a frame, not on the move itself, and needs no Activate.
    w.Frames(1);
    EXPECT_EQ(!wheel->alive, c.breaks);
  }
}

}  // namespace
}  // namespace lancers::test
