/*
 * Lets tests build a drawing scene from JSON, steer the pointer in world coordinates and read back
 * what was welded. Part, Scene, StandardParts and StandardFields assemble the JSON, and the
 * constructor loads it and prepares Draw. Press, Move and Release each feed one event and run one
 * frame, while Finalize bypasses the pointer and hands Draw a finished line. Drawn, JoinedTo and
 * JointCount then inspect the pieces; the last two are static, so tests with other scenes can use
 * them as well.
 */
#pragma once
#include <string>
#include <vector>

#include "drawing/Cart.h"
#include "drawing/Draw.h"
#include "drawing/Piece.h"
#include "match/GameController.h"
#include "platform/core/Json.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/render/Camera.h"
#include "tests/support/GameTypesCheck.h"

namespace lancers::test {

// A drawing fixture: an orthographic camera over the origin, the match controller in the drawing
// state, the screen manager's fight and clear buttons, the ink gauge and a cart with a seat at
// (0, 1.5), wheels at (−2, 0) and (2, 0), a spear on the seat and a built-in body piece at
// (0, −3). Drawn pieces come from the fixture template Drawing/TestPiece. Far from the cart
// (y ≥ 15) strokes touch no built-in part.
struct DrawingWorld : GameEngine {
  // Both stay null until the constructor has loaded the scene; the objects belong to the engine,
  // not to this fixture.
  Draw* draw = nullptr;
  Cart* cart = nullptr;

  static Json Part(const std::string& name, Vector3 at, Json extra = Json::array(),
                   float scaleX = 1) {
    Json components = Json::array({{{"type", "Piece"}},
                                   {{"type", "Rigidbody2D"}, {"bodyType", "Kinematic"}},
                                   {{"type", "CircleCollider2D"}, {"radius", 0.4}}});
    // Extras come after the Piece and the Rigidbody2D. A Weapon brings these two itself when they
    // are absent, so here it meets the configured ones.
    for (const Json& c : extra) components.push_back(c);
    return {
        {"name", name},
        {"position", {at.x, at.y, at.z}},
        {"scale", {scaleX, 1, 1}},
        {"components", components},
        {"children",
         Json::array(
             {{{"name", "outline"},
               {"active", false},
               {"components", Json::array({{{"type", "SpriteRenderer"}}})},
               {"children",
                Json::array({{{"name", "checkmark"},
                              {"components", Json::array({{{"type", "SpriteRenderer"}}})}}})}}})}};
  }

  static Json Scene(Json cartParts, Json cartFields, Json extraObjects = Json::array()) {
    Json cartComponent = {{"type", "Cart"}, {"pieceReferences", {"Drawing/TestPiece"}}};
    // Given fields are written over the defaults, so a test can replace pieceReferences by passing
    // that key.
    for (auto it = cartFields.begin(); it != cartFields.end(); ++it)
      cartComponent[it.key()] = it.value();
    Json objects = Json::array({
        {{"name", "Main"},
         {"tag", "MainCamera"},
         {"position", {0, 0, -10}},
         {"components",
          Json::array({{{"type", "Camera"}, {"orthographic", true}, {"orthographicSize", 10}}})}},
        {{"name", "Tutorial"}},
        {{"name", "FightBtn"}, {"active", false}},
        {{"name", "ClearBtn"}, {"active", false}},
        {{"name", "Upgrades"}},
        {{"name", "UI"},
         {"components", Json::array({{{"type", "UIManager"},
                                      {"draw_fightBtn", "FightBtn"},
                                      {"draw_restartBtn", "ClearBtn"},
                                      {"upgradePanel", "Upgrades"}}})}},
        {{"name", "Controller"},
         {"components",
          Json::array({{{"type", "GameController"}, {"tutorialObject", "Tutorial"}}})}},
        {{"name", "Upgrader"}, {"components", Json::array({{{"type", "UpgradeManager"}}})}},
        {{"name", "Canvas"},
         {"components", Json::array({{{"type", "Canvas"}}})},
         {"children",
          Json::array({{{"name", "InkPot"},
                        {"components", Json::array({{{"type", "Slider"}}})},
                        {"children",
                         Json::array({{{"name", "InkText"},
                                       {"components", Json::array({{{"type", "Text"}}})}},
                                      {{"name", "OutInkText"},
                                       {"components", Json::array({{{"type", "Text"}}})}}})}}})}},
        {{"name", "Line"}, {"components", Json::array({{{"type", "LineRenderer"}}})}},
        {{"name", "Cursor"}},
        {{"name", "Draw"},
         {"components", Json::array({{{"type", "Draw"},
                                      {"line", "Line"},
                                      {"cursor", "Cursor"},
                                      {"inkPot", "Canvas/InkPot"},
                                      {"cart", "Cart"}}})}},
        {{"name", "Cart"}, {"components", Json::array({cartComponent})}, {"children", cartParts}},
    });
    for (const Json& o : extraObjects) objects.push_back(o);
    return {{"name", "Drawing"}, {"objects", objects}};
  }

  // The names must match the paths in StandardFields. Renaming a part in one place only would
  // leave a cart reference without its object.
  static Json StandardParts() {
    return Json::array({Part("Seat", {0, 1.5f, 0}), Part("WheelBack", {-2, 0, 0}),
                        Part("WheelFront", {2, 0, 0}),
                        Part("Spear", {1.5f, 2, 0}, Json::array({{{"type", "Weapon"}}})),
                        Part("Body", {0, -3, 0})});
  }
  // Body is listed under pieces from the start, so the cart's list already holds a built-in piece
  // that Drawn has to leave out.
  static Json StandardFields() {
    return {{"seat", "Cart/Seat"},
            {"wheels", {"Cart/WheelBack", "Cart/WheelFront"}},
            {"weapons", {"Cart/Spear"}},
            {"pieces", {"Cart/Body"}}};
  }

  explicit DrawingWorld(const Json& scene = Scene(StandardParts(), StandardFields()),
                        int inkLevel = 1) {
    // The screen size is set before loading so that the camera maps with it: an orthographic size
    // of 10 is 20 units of height, and 1920 / 20 gives 96 pixels per world unit.
    engine.screen().width = 1080;
    engine.screen().height = 1920;
    // Starts an input frame in the Input phase of each engine frame, so an event fed just before
    // Frames(1) belongs to that frame.
    engine.AddPhaseHook(FramePhase::Input, [this] { engine.input().BeginFrame(); });
    EXPECT_EQ(LoadJson(scene.dump()), "");
    Frames(1);
    draw = Find("Draw")->GetComponent<Draw>();
    cart = Find("Cart")->GetComponent<Cart>();
    // The ink level goes in after loading, when the controller exists, and before Init, so that
    // Init already runs with the requested level.
    GameController::inst->loadedData.lvlInk = inkLevel;
    draw->Init();
  }

  // The path must name an object in the scene, since the result of Find is dereferenced directly.
  Piece* PieceAt(const std::string& path) { return Find(path)->GetComponent<Piece>(); }

  Vector2 Screen(Vector2 world) {
    Vector3 s = Camera::main()->WorldToScreenPoint({world.x, world.y, 0});
    return {s.x, s.y};
  }
  void Press(Vector2 world) {
    engine.input().PointerDown(Screen(world));
    Frames(1);
  }
  void Move(Vector2 world) {
    engine.input().PointerMove(Screen(world));
    Frames(1);
  }
  // The release carries no position, so a stroke ends where the last Press or Move left the
  // pointer.
  void Release() {
    engine.input().PointerUp();
    Frames(1);
  }
  // A stroke through the points, one frame per point, released at the last.
  void Stroke(const std::vector<Vector2>& points) {
    // Needs at least one point, as front() on an empty vector is undefined. Three points take four
    // frames: one press, two moves and one release.
    Press(points.front());
    for (size_t i = 1; i < points.size(); ++i) Move(points[i]);
    Release();
  }
  // Finalizes a line laid out directly in the drawing plane.
  void Finalize(const std::vector<Vector2>& points) {
    // The plane z = −2 lies between the camera at −10 and the parts at 0. No frame runs here, so a
    // test that depends on later updates must call Frames itself.
    std::vector<Vector3> line;
    for (Vector2 p : points) line.push_back({p.x, p.y, -2});
    draw->line->SetPositions(line);
    draw->FinalizeDraw();
  }

  // The drawn pieces, in creation order.
  std::vector<Piece*> Drawn() const {
    // Empty references are skipped, and isBuiltIn filters out the parts the cart came with. The
    // cart's list order is kept, which lets tests compare neighbours by index.
    std::vector<Piece*> out;
    for (const Ref<Piece>& p : cart->pieces)
      if (p && !draw->isBuiltIn(*p)) out.push_back(p.get());
    return out;
  }
  // The pieces that `p`'s joints connect it to, in joint order.
  static std::vector<Piece*> JoinedTo(const Piece& p) {
    // A joint without a body, or with a body that has no Piece, yields a null entry, so the result
    // is as long as JointCount and its indices match the joints.
    std::vector<Piece*> out;
    for (FixedJoint2D* j : p.gameObject().GetComponents<FixedJoint2D>())
      out.push_back(j->connectedBody() ? j->connectedBody()->gameObject().GetComponent<Piece>()
                                     : nullptr);
    return out;
  }
  // The cast to int keeps comparisons with plain literals in EXPECT_EQ from mixing signed and
  // unsigned.
  static int JointCount(const Piece& p) {
    return static_cast<int>(p.gameObject().GetComponents<FixedJoint2D>().size());
  }
};

}  // namespace lancers::test
