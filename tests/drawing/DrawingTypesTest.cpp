#include <gtest/gtest.h>

#include "drawing/Cart.h"
#include "drawing/Piece.h"
#include "drawing/RegisterDrawingTypes.h"
#include "drawing/Weapon.h"
#include "platform/physics/Rigidbody2D.h"
#include "tests/support/GameTypesCheck.h"

namespace lancers::test {
namespace {

TEST(DrawingTypes, FixtureValuesArriveAndSurviveCopiesAndDumps) {
  CheckFolderFixture("GameTypes/Drawing", RegisterDrawingTypes);
}

// A weapon brings its piece, and the piece its body, so templates cannot leave them out.
TEST(DrawingTypes, AWeaponObjectGetsAPieceAndABody) {
  GameEngine t;
  ASSERT_EQ(t.LoadJson(R"({"name": "T", "objects": [
      {"name": "Spear", "components": [{"type": "Weapon"}]}]})"),
            "");
  GameObject* spear = t.Find("Spear");
  ASSERT_NE(spear, nullptr);
  EXPECT_NE(spear->GetComponent<Piece>(), nullptr);
  EXPECT_NE(spear->GetComponent<Rigidbody2D>(), nullptr);
  EXPECT_EQ(spear->GetComponent<Piece>()->rb(), spear->GetComponent<Rigidbody2D>());
}

}  // namespace
}  // namespace lancers::test
