#include <gtest/gtest.h>

#include <string>

#include "camera/CameraPoint.h"
#include "drawing/Cart.h"
#include "drawing/Draw.h"
#include "drawing/Piece.h"
#include "fight/EnemyController.h"
#include "fight/PlayerController.h"
#include "fight/Rider.h"
#include "match/GameController.h"
#include "match/LevelManager.h"
#include "platform/core/LayerSettings.h"
#include "platform/core/ObjectCloner.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/MeshRenderer.h"
#include "services/GameData.h"
#include "tests/support/GameTypesCheck.h"

namespace lancers::test {
namespace {

// A drawing stage: controller, level setup, drawing and camera point. The first scripted pairing
// puts the two-wheel, one-weapon fixture cart on the stage.
constexpr const char* kStage = R"({"name": "Stage", "objects": [
  {"name": "Camera", "tag": "MainCamera", "position": [0, 0, -20],
   "components": [{"type": "Camera", "orthographic": true, "orthographicSize": 8}]},
  {"name": "Controller", "components": [{"type": "GameController"}]},
  {"name": "Levels", "components": [{"type": "LevelManager",
    "blueprints": [{"template": "Authoring/TwoWheelCart"}],
    "predefinedPairs": [{"player": {"template": "Authoring/TwoWheelCart"},
                         "enemy": {"template": "Authoring/TwoWheelCart"}, "flag": 0}],
    "enemyMaterial": "materials/Enemy.json"}]},
  {"name": "Draw", "components": [{"type": "Draw", "line": "Line", "cursor": "Cursor",
                                   "inkPot": "InkPot"}]},
  {"name": "Line", "components": [{"type": "LineRenderer"}]},
  {"name": "Cursor"},
  {"name": "InkPot", "components": [{"type": "Slider"}],
   "children": [{"name": "InkText", "components": [{"type": "Text"}]}, {"name": "OutInkText"}]},
  {"name": "CameraPoint", "components": [{"type": "CameraPoint"}]}]})";

struct Stage : GameEngine {
  Stage() {
    GameData::ResetCache();
    EXPECT_EQ(LoadJson(kStage), "");
    Frames(1);
  }
  ~Stage() { GameData::ResetCache(); }
  GameController& controller() { return *GameController::inst; }
  Cart& cart() { return *controller().drawSystem->cart; }
};

Color MaterialColour(GameObject& parent, const std::string& path) {
  Transform* child = parent.transform().Find(path);
  EXPECT_NE(child, nullptr) << path;
  return child ? child->gameObject().GetComponent<MeshRenderer>()->material.color : Color{};
}

bool SameColour(Color a, Color b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

TEST(CartAuthoring, PostprocessTurnsATwoWheelOneWeaponCartIntoAnOpponent) {
  Stage s;
  ASSERT_TRUE(s.controller().drawSystem);
  ASSERT_TRUE(s.controller().drawSystem->cart);
  Cart& cart = s.cart();
  GameObject& root = cart.gameObject();
  ASSERT_EQ(cart.wheels.size(), 2u);
  ASSERT_EQ(cart.weapons.size(), 1u);
  // Whatever the stage did to the bodies, the conversion must leave them kinematic itself.
  for (Rigidbody2D* body : root.GetComponentsInChildren<Rigidbody2D>(true))
    body->SetIsKinematic(false);
  const Color enemy = s.controller().levelManager->enemyMaterial.color;
  const Color trimBefore = MaterialColour(root, "Body/Trim");

  s.controller().PostprocessPrefab();
  s.Frames(1);  // the player drive goes at the end of the frame

  EXPECT_EQ(root.transform().localScale(), Vector3(-1, 1, 1));
  const int enemyLayer = LayerMask::NameToLayer("EnemyLayer");
  const int weaponLayer = LayerMask::NameToLayer("EnemyWeaponLayer");
  const int wheelLayer = LayerMask::NameToLayer("EnemyWheelLayer");
  ASSERT_GE(enemyLayer, 0);
  ASSERT_GE(weaponLayer, 0);
  ASSERT_GE(wheelLayer, 0);
  // Pieces on the opponent's layer; wheels and the weapon then move on to layers of their own.
  EXPECT_EQ(cart.seat->gameObject().layer(), enemyLayer);
  GameObject& body = cart.pieces[0]->gameObject();
  EXPECT_EQ(body.layer(), enemyLayer);
  for (const Ref<Piece>& wheel : cart.wheels) {
    EXPECT_EQ(wheel->gameObject().layer(), wheelLayer) << wheel->gameObject().name;
    EXPECT_TRUE(wheel->GetComponent<Rigidbody2D>()->isKinematic()) << wheel->gameObject().name;
    EXPECT_TRUE(SameColour(MaterialColour(wheel->gameObject(), "wheel2/Cylinder.001"), enemy));
  }
  Piece& spear = *cart.weapons[0];
  EXPECT_EQ(spear.gameObject().layer(), weaponLayer);
  EXPECT_TRUE(spear.GetComponent<Rigidbody2D>()->isKinematic());
  EXPECT_EQ(spear.gameObject().tag, "PlayerSpear");

  Piece& seat = *cart.seat;
  EXPECT_TRUE(seat.GetComponent<Rigidbody2D>()->isKinematic());
  EXPECT_EQ(seat.gameObject().tag, "Player");
  EXPECT_TRUE(seat.GetComponent<Rider>()->isEnemy);
  EXPECT_TRUE(SameColour(MaterialColour(seat.gameObject(), "GameObject/Cube"), enemy));
  EXPECT_TRUE(SameColour(MaterialColour(seat.gameObject(), "GameObject/Cube (1)"), enemy));
  EXPECT_FALSE(SameColour(MaterialColour(seat.gameObject(), "GameObject/Cube (2)"), enemy));

  // Only the first mesh of a body piece takes the colour.
  EXPECT_TRUE(SameColour(MaterialColour(body, "Mesh"), enemy));
  EXPECT_TRUE(SameColour(MaterialColour(body, "Trim"), trimBefore));
  // The body piece is no weapon and no seat: untouched tag, still the body it was.
  EXPECT_EQ(body.tag, "Untagged");
  EXPECT_FALSE(body.GetComponent<Rigidbody2D>()->isKinematic());

  EXPECT_NE(root.GetComponent<EnemyController>(), nullptr);
  EXPECT_EQ(root.GetComponent<PlayerController>(), nullptr);
}

TEST(CartAuthoring, ACartWithoutTheColouredChildrenOrAWeaponIsStillConverted) {
  Stage s;
  Cart& cart = s.cart();
  // A missing weapon entry and a seat without its frame are skipped, not a failure.
  cart.weapons.push_back(Ref<Piece>());
  Transform* frame = cart.seat->transform().Find("GameObject");
  ASSERT_NE(frame, nullptr);
  DestroyImmediate(&frame->gameObject());
  s.controller().PostprocessPrefab();
  s.Frames(1);
  EXPECT_EQ(cart.seat->gameObject().tag, "Player");
  EXPECT_EQ(cart.weapons[0]->gameObject().tag, "PlayerSpear");
  EXPECT_NE(cart.gameObject().GetComponent<EnemyController>(), nullptr);
}

TEST(CartAuthoring, BeforePutStopsTheSimulationUntilAfterPutRestartsIt) {
  Stage s;
  GameController& controller = s.controller();
  Ref<GameObject> old = &s.cart().gameObject();

  controller.BeforePutPrefab();
  s.Frames(1);
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_FALSE(controller.drawSystem->cart);  // the old cart is gone with its object
  EXPECT_FALSE(old);

  // Stopped: frames pass in real time only.
  const double gameTime = s.engine.time().time;
  const double realTime = s.engine.time().unscaledTime;
  s.Frames(30);
  EXPECT_EQ(s.engine.time().time, gameTime);
  EXPECT_GT(s.engine.time().unscaledTime, realTime + 0.4);

  // The operator puts another cart in, anywhere.
  auto tpl = Resources::LoadTemplate("Authoring/TwoWheelCart");
  ASSERT_TRUE(tpl);
  GameObject* put = Instantiate(*tpl, Vector3(5, 3, 0), Quaternion(1, 0, 0, 0));
  ASSERT_NE(put, nullptr);
  put->name = "PutCart";
  Cart* putCart = put->GetComponent<Cart>();
  controller.drawSystem->cart = putCart;
  s.Frames(10);
  EXPECT_EQ(s.engine.time().time, gameTime);

  controller.AfterPutPrefab();
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(put->transform().position(), Vector3(-2, 0, 0));
  EXPECT_EQ(controller.levelManager->player.get(), putCart);
  CameraPoint* point = s.engine.activeScene().FindObjectOfType<CameraPoint>();
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(point->player.get(), putCart);
  EXPECT_EQ(point->enemy.get(), controller.levelManager->enemy.get());
  s.Frames(3);
  EXPECT_GT(s.engine.time().time, gameTime);
}

TEST(CartAuthoring, AfterPutWithNoCartPutRestartsTheSimulationAndChangesNothing) {
  Stage s;
  GameController& controller = s.controller();
  controller.BeforePutPrefab();
  s.Frames(1);
  controller.AfterPutPrefab();
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(controller.levelManager->player);  // the destroyed cart, not a stale one
  controller.PostprocessPrefab();                 // nothing on the stage: a no-op, not a crash
  s.Frames(1);
}

}  // namespace
}  // namespace lancers::test
