#pragma once
#include <string>

#include "drawing/Cart.h"
#include "drawing/Piece.h"
#include "fight/EnemyController.h"
#include "fight/PlayerController.h"
#include "fight/Rider.h"
#include "match/GameController.h"
#include "match/LevelManager.h"
#include "platform/core/Json.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "progression/UpgradeManager.h"
#include "tests/support/GameTypesCheck.h"

namespace lancers::test {

// How the two fixture carts are built.
struct FightSceneOptions {
  bool welded = false;     // wheels and spear welded to the seat, so a cart moves as one
  float gravityScale = 0;  // of every cart body
  bool highSpeed = false;  // flags of the run; no flags object when both are off
  bool incremental = false;
  std::string extraObjects;  // more root objects, as JSON text (each followed by a comma)
};

// A headless fight without the match start-up: the controller and the level setup are present
// but switched off (so only their creation step runs), the test wires the two carts in and sets
// the match state itself.
//
// Player cart: seat at (-2, 1) on layer 9, back wheel at (-3, 0) and front wheel at (-1, 0) on
// layer 18, spear at (0, 1) on layer 11 with its stick point 0.5 further on. Opponent cart: seat
// at (17, 1) on layer 10, wheels at (16, 0) and (18, 0), spear at (15, 1) on layer 12. The floor,
// tagged "Ground", lies under y = -3; the fight camera stands at (0, 5, -20).
class FightWorld : public GameEngine {
 public:
  using Options = FightSceneOptions;

  // Input fed between frames becomes the next frame's state, as a session script does it.
  FightWorld() {
    engine.AddPhaseHook(FramePhase::Input, [this] { engine.input().BeginFrame(); });
  }

  static Json Body(float gravityScale) {
    return {{"type", "Rigidbody2D"}, {"gravityScale", gravityScale}};
  }
  static Json Effect() { return {{"type", "ParticleSystem"}, {"playOnAwake", false}}; }

  static Json Wheel(const std::string& cart, const std::string& name, float x, int layer,
                    const Options& o) {
    std::string path = cart + "/" + name;
    Json components =
        Json::array({Body(o.gravityScale),
                     {{"type", "CircleCollider2D"}, {"radius", 0.4}},
                     {{"type", "Piece"}},
                     {{"type", "WheelVisual"}, {"tire", path + "/Tire"}, {"rim", path + "/Rim"}}});
    if (o.welded)
      components.push_back({{"type", "FixedJoint2D"}, {"connectedBody", cart + "/Seat"}});
    return {{"name", name},
            {"layer", layer},
            {"position", {x, 0, 0}},
            {"components", components},
            {"children", Json::array({{{"name", "SmokeWheels"},
                                       {"rotation", {0, 0, 0}},
                                       {"components", Json::array({Effect()})}},
                                      {{"name", "Tire"}},
                                      {{"name", "Rim"}}})}};
  }

  static Json CartObject(bool enemy, const Options& o) {
    std::string name = enemy ? "Enemy" : "Player";
    float seatX = enemy ? 17 : -2;
    int bodyLayer = enemy ? 10 : 9;
    int wheelLayer = enemy ? 10 : 18;
    int weaponLayer = enemy ? 12 : 11;
    float spearX = enemy ? 15 : 0;
    float tipX = enemy ? -0.5f : 0.5f;
    Json spear = {
        {"name", "Spear"},
        {"layer", weaponLayer},
        {"position", {spearX, 1, 0}},
        {"components", Json::array({Body(o.gravityScale),
                                    {{"type", "BoxCollider2D"}, {"size", {1, 0.2}}},
                                    {{"type", "Piece"}, {"hp", 50}},
                                    {{"type", "Weapon"}, {"stickPoint", name + "/Spear/Tip"}}})},
        {"children", Json::array({{{"name", "Tip"}, {"position", {tipX, 0, 0}}}})}};
    if (o.welded)
      spear["components"].push_back({{"type", "FixedJoint2D"}, {"connectedBody", name + "/Seat"}});
    Json seat = {
        {"name", "Seat"},
        {"layer", bodyLayer},
        {"position", {seatX, 1, 0}},
        {"components",
         Json::array({Body(o.gravityScale),
                      {{"type", "BoxCollider2D"}, {"size", {0.6, 0.6}}},
                      {{"type", "Piece"}},
                      {{"type", "Rider"}, {"isEnemy", enemy}, {"bloodPS", name + "/Seat/Blood"}}})},
        {"children", Json::array({{{"name", "FallCircleRed"},
                                   {"rotation", {0, 0, 30}},
                                   {"components", Json::array({Effect()})}},
                                  {{"name", "FallCircleBlue"},
                                   {"rotation", {0, 0, 30}},
                                   {"components", Json::array({Effect()})}},
                                  {{"name", "Blood"}, {"components", Json::array({Effect()})}}})}};
    Json driver = {{"type", enemy ? "EnemyController" : "PlayerController"}};
    return {
        {"name", name},
        {"components", Json::array({{{"type", "Cart"},
                                     {"seat", name + "/Seat"},
                                     {"wheels", {name + "/WheelBack", name + "/WheelFront"}},
                                     {"weapons", {name + "/Spear"}},
                                     {"backWheel", name + "/WheelBack"},
                                     {"frontWheel", name + "/WheelFront"}},
                                    driver})},
        {"children", Json::array({seat, Wheel(name, "WheelBack", seatX - 1, wheelLayer, o),
                                  Wheel(name, "WheelFront", seatX + 1, wheelLayer, o), spear})}};
  }

  static std::string SceneText(const Options& o) {
    Json objects = Json::array();
    if (!o.extraObjects.empty()) {
      Json extra = Json::parse("[" + o.extraObjects + "{}]");
      extra.erase(extra.size() - 1);
      for (auto& e : extra) objects.push_back(e);
    }
    if (o.highSpeed || o.incremental)
      objects.push_back({{"name", "Flags"},
                         {"components", Json::array({{{"type", "ABTestManager"},
                                                      {"highSpeed", o.highSpeed},
                                                      {"incremental", o.incremental}}})}});
    objects.push_back(
        {{"name", "Game"},
         {"components", Json::array({{{"type", "GameController"}, {"enabled", false}}})}});
    objects.push_back(
        {{"name", "Levels"},
         {"components", Json::array({{{"type", "LevelManager"}, {"enabled", false}}})}});
    objects.push_back(
        {{"name", "Upgrades"},
         {"components", Json::array({{{"type", "UpgradeManager"}, {"enabled", false}}})}});
    objects.push_back(
        {{"name", "FightCamera"},
         {"tag", "MainCamera"},
         {"position", {0, 5, -20}},
         {"components", Json::array({{{"type", "Camera"}}, {{"type", "MultipleTargetCamera"}}})}});
    objects.push_back(
        {{"name", "Ground"},
         {"tag", "Ground"},
         {"position", {5, -3.5, 0}},
         {"components", Json::array({{{"type", "BoxCollider2D"}, {"size", {80, 1}}}})}});
    objects.push_back(CartObject(false, o));
    objects.push_back(CartObject(true, o));
    Json scene = {{"name", "Fight"}, {"objects", objects}};
    return scene.dump();
  }

  // Loads the scene and wires the carts into the controller; the state stays `draw` until the
  // test starts the fight. Returns the load error, or "".
  std::string Load(const Options& o = {}) {
    std::string error = LoadJson(SceneText(o));
    if (!error.empty()) return error;
    GameController& g = game();
    g.levelManager = engine.activeScene().FindObjectOfType<LevelManager>();
    g.upgradeManager = engine.activeScene().FindObjectOfType<UpgradeManager>();
    g.levelManager->player = playerCart();
    g.levelManager->enemy = enemyCart();
    g.currEnemy.player = playerCart();
    g.currEnemy.enemy = enemyCart();
    return "";
  }

  GameController& game() { return *GameController::inst; }
  void Play() { game().State = GameController::States::play; }
  Cart* playerCart() { return Find("Player")->GetComponent<Cart>(); }
  Cart* enemyCart() { return Find("Enemy")->GetComponent<Cart>(); }
  PlayerController* player() { return Find("Player")->GetComponent<PlayerController>(); }
  EnemyController* enemy() { return Find("Enemy")->GetComponent<EnemyController>(); }
  Rider* rider(bool enemy) {
    return Find(enemy ? "Enemy/Seat" : "Player/Seat")->GetComponent<Rider>();
  }
  Rigidbody2D* body(const std::string& path) { return Find(path)->GetComponent<Rigidbody2D>(); }
  Input& input() { return engine.input(); }

  // One frame of `dt` seconds of real time.
  void Frame(float dt = 1.0f / 60) { engine.Frame(dt); }
  // Frames of 1/60 s until `seconds` of real time have passed.
  void Run(float seconds) {
    double end = Time::unscaledTime() + seconds;
    while (Time::unscaledTime() + 1e-6 < end) Frame();
  }

  // What a contact of `self` with the body (or static collider) of `other` delivers to `self`.
  static Collision2D Touch(GameObject& self, GameObject& other, Vector2 relativeVelocity = {0, 0}) {
    Collision2D c;
    c.collider = self.GetComponent<Collider2D>();
    c.rigidbody = self.GetComponent<Rigidbody2D>();
    c.otherCollider = other.GetComponent<Collider2D>();
    c.otherRigidbody = other.GetComponent<Rigidbody2D>();
    c.gameObject = &other;
    c.transform = &other.transform();
    c.relativeVelocity = relativeVelocity;
    return c;
  }
};

}  // namespace lancers::test
