// The arenas: floors with banks or trenches at their ends, the land and sky round them, and their
// scenery; and the props of the fight (the opponent's speech bubble, the rewarded cannon, the
// upgrade sparkle).
#include <cmath>
#include <string>
#include <vector>

#include "MatchScene.h"

namespace match_scene {

namespace {

constexpr double kBankLength = 3.5, kBankHeight = 0.7, kBankTop = 1.5;
constexpr double kDrop = 8;  // the width of a trench past a floor's open end

Json Solid(const std::string& name, const std::string& mesh, Rgb colour, Json position, Json scale,
           Json rotation = nullptr) {
  Json o = Mesh(name, mesh, colour, std::move(position), std::move(scale), std::move(rotation));
  AddComponent(o, Component("BoxCollider2D"));
  return o;
}

struct Look {
  Rgb floor, floorEdge, backdrop, far, near, accent, land;
};

// A sand bank rising at the floor's edge x, then flat out to the drop: a cart that coasts into it
// rolls back, one that is pushed hard goes over the crest and drops. `outward` is −1 at the left
// edge, +1 at the right.
Json Bank(const std::string& name, const Look& look, double x, int outward, double length,
          double height) {
  constexpr double kPi = 3.14159265358979;
  constexpr double kThickness = 1.0;
  const double slope = std::atan2(height, length);
  const double run = std::hypot(length, height);
  // The rise's top face runs from (crest − outward·length, −1) up to (crest, −1 + height).
  const double crest = x - outward * kBankTop;
  const double cx = crest - outward * length / 2 + outward * std::sin(slope) * kThickness / 2;
  const double cy = -1 + height / 2 - std::cos(slope) * kThickness / 2;
  Json bank = Group(name);
  Json rise = Solid("Rise", "Cube", look.floor, Vec(cx, cy, 1.5), Vec(run, kThickness, 9),
                    Vec(0, 0, outward * slope * 180 / kPi));
  rise["tag"] = "Ground";
  AddChild(bank, std::move(rise));
  // A flat top behind the crest, so a cart that takes the rise fast lands on it rather than
  // flying off the edge.
  Json top = Solid("Top", "Cube", look.floor, Vec(x - outward * kBankTop / 2, -1 + height / 2, 1.5),
                   Vec(kBankTop, height, 9));
  top["tag"] = "Ground";
  AddChild(bank, std::move(top));
  return bank;
}

// How far the land round an arena reaches: past what any camera shows, in front of the floor
// (towards the cameras) and to both sides, up to the backdrop behind it.
constexpr double kLandReach = 1000, kLandFront = -700, kLandBack = 59;
constexpr double kSlabDepth = 24;  // the ground's depth below its top at y = −1

// A slab of land with its top at y = −1, no collider.
Json LandSlab(const std::string& name, Rgb colour, double x0, double x1, double z0, double z1) {
  return Mesh(name, "Cube", colour, Vec((x0 + x1) / 2, -1 - kSlabDepth / 2, (z0 + z1) / 2),
              Vec(x1 - x0, kSlabDepth, z1 - z0));
}

// What lies round a floor: land at its own height, or land beyond a trench at each open end for
// a cart to fall into.
enum class Round { Land, Trench };

// The floor: its top is at y = −1 from x0 to x1. Land of the same colour and height runs on in
// front of it, behind it and to both sides, so no camera sees where the world ends. Below the
// ground that carts touch a cliff of the same colour runs far down. None of it but the ground
// has a collider: a fall must stay a fall, never a floor touch.
Json Floor(const Look& look, double x0, double x1, Round round, double bankLength = 0,
           double bankHeight = 0) {
  Json g = Group("Floor");
  if (bankLength > 0) {
    AddChild(g, Bank("BankLeft", look, x0, -1, bankLength, bankHeight));
    AddChild(g, Bank("BankRight", look, x1, 1, bankLength, bankHeight));
  }
  Json ground = Solid("Ground", "Cube", look.floor, Vec((x0 + x1) / 2, -1 - kSlabDepth / 2, 1.5),
                      Vec(x1 - x0, kSlabDepth, 9));
  ground["tag"] = "Ground";
  AddChild(g, std::move(ground));
  AddChild(g,
           Mesh("Cliff", "Cube", look.floor, Vec((x0 + x1) / 2, -125, 1.5), Vec(x1 - x0, 200, 9)));
  AddChild(g, Mesh("Edge", "Cube", look.floorEdge, Vec((x0 + x1) / 2, -1.02, -2.9),
                   Vec(x1 - x0, 0.1, 0.3)));
  const double drop = round == Round::Trench ? kDrop : 0;
  AddChild(g, LandSlab("Apron", look.floor, x0, x1, kLandFront, -3));
  AddChild(g, LandSlab("Back", look.floor, x0 - drop, x1 + drop, 6, kLandBack));
  AddChild(g, LandSlab("FieldLeft", look.floor, -kLandReach, x0 - drop, kLandFront, kLandBack));
  AddChild(g, LandSlab("FieldRight", look.floor, x1 + drop, kLandReach, kLandFront, kLandBack));
  // The trenches' floors, in the edge colour as deep as the land, from the front up to the back
  // of the floor, where the land behind closes them.
  if (drop > 0)
    for (const auto& [name, left] : {std::pair{"PitLeft", x0 - drop}, std::pair{"PitRight", x1}})
      AddChild(g, Mesh(name, "Cube", look.floorEdge,
                       Vec(left + drop / 2, -1 - kSlabDepth, (kLandFront + 6) / 2),
                       Vec(drop, 1, 6 - kLandFront)));
  return g;
}

// Sky behind the land, wide and high enough for the widest fight view, the side-on victory view
// and a camera backing off after a falling cart, and far land below the trenches, which only a
// view past the end of the land would show.
Json Backdrop(const Look& look) {
  Json g = Group("Backdrop");
  AddChild(g, Mesh("Sky", "Quad", look.backdrop, Vec(8, 400, 60), Vec(2 * kLandReach, 1000, 1)));
  AddChild(g, Mesh("Land", "Quad", look.land, Vec(8, -530, 59.5), Vec(2 * kLandReach, 1000, 1)));
  return g;
}

Json Wall(const std::string& name, Rgb colour, double x) {
  return Solid(name, "Cube", colour, Vec(x, 2, 1.5), Vec(1.2, 6, 9));
}

Json Tree(const std::string& name, double x, double z, double s, Rgb leaves) {
  Json t = Group(name, Vec(x, -1, z));
  AddChild(t, Mesh("Trunk", "Cylinder", {0.5, 0.32, 0.16}, Vec(0, 1.2 * s, 0),
                   Vec(0.5 * s, 1.2 * s, 0.5 * s)));
  AddChild(t, Mesh("Crown", "Sphere", leaves, Vec(0, 3.2 * s, 0), Vec(2.6 * s, 2.4 * s, 2.6 * s)));
  return t;
}

Json Meadow() {
  const Look look{{0.35, 0.75, 0.3}, {0.25, 0.55, 0.2}, {0.55, 0.8, 1.0}, {0.45, 0.7, 0.35},
                  {0.3, 0.6, 0.25},  {1, 0.85, 0.2},    {0.3, 0.55, 0.3}};
  Json a = Group("Meadow");
  a["active"] = false;
  AddChild(a, Floor(look, -16, 32, Round::Land));
  AddChild(a, Wall("WallLeft", {0.6, 0.4, 0.2}, -15.4));
  AddChild(a, Wall("WallRight", {0.6, 0.4, 0.2}, 31.4));
  Json decor = Group("Decor");
  for (int i = 0; i < 6; ++i)
    AddChild(decor, Tree("Tree" + std::to_string(i), -10 + i * 7.5, 7 + (i % 2) * 5,
                         1 + (i % 3) * 0.25, i % 2 ? Rgb{0.2, 0.6, 0.25} : Rgb{0.3, 0.7, 0.2}));
  for (int i = 0; i < 12; ++i)
    AddChild(decor, Mesh("Fence" + std::to_string(i), "Cube", {0.85, 0.65, 0.4},
                         Vec(-14 + i * 4, -0.2, 5.5), Vec(0.25, 1.6, 0.25)));
  AddChild(decor, Mesh("Rail", "Cube", {0.85, 0.65, 0.4}, Vec(8, 0.2, 5.5), Vec(46, 0.2, 0.2)));
  AddChild(decor, Mesh("Hill", "Sphere", look.far, Vec(-4, -6, 40), Vec(50, 22, 10)));
  AddChild(decor,
           Mesh("Hill (1)", "Sphere", Rgb{0.4, 0.65, 0.3}, Vec(26, -7, 36), Vec(44, 20, 10)));
  AddChild(decor, Mesh("Sun", "Sphere", look.accent, Vec(22, 26, 55), Vec(7, 7, 1)));
  AddChild(a, std::move(decor));
  AddChild(a, Backdrop(look));
  return a;
}

Json Desert() {
  const Look look{{0.95, 0.8, 0.45}, {0.8, 0.6, 0.3}, {1.0, 0.75, 0.45}, {0.9, 0.65, 0.35},
                  {0.3, 0.65, 0.3},  {1, 0.95, 0.6},  {0.75, 0.5, 0.3}};
  Json a = Group("Desert");
  a["active"] = false;
  // No walls here: the floor ends in drops on both sides, behind banks.
  AddChild(a, Floor(look, -12, 28, Round::Trench, kBankLength, kBankHeight));
  Json decor = Group("Decor");
  for (int i = 0; i < 5; ++i) {
    Json c = Group("Cactus" + std::to_string(i), Vec(-8 + i * 8, -1, 6 + (i % 2) * 4));
    AddChild(c, Mesh("Stem", "Capsule", look.near, Vec(0, 1.6, 0), Vec(0.7, 1.6, 0.7)));
    AddChild(c, Mesh("Arm", "Capsule", look.near, Vec(0.7, 2, 0), Vec(0.45, 0.7, 0.45)));
    AddChild(c, Mesh("Arm (1)", "Capsule", look.near, Vec(-0.6, 1.5, 0), Vec(0.4, 0.6, 0.4)));
    AddChild(decor, std::move(c));
  }
  AddChild(decor, Mesh("Pyramid", "Cube", {0.95, 0.7, 0.4}, Vec(-2, 2, 45), Vec(18, 18, 1),
                       Vec(0, 0, 45)));
  AddChild(decor, Mesh("Pyramid (1)", "Cube", {0.9, 0.62, 0.35}, Vec(20, 0, 40), Vec(13, 13, 1),
                       Vec(0, 0, 45)));
  AddChild(decor, Mesh("Dune", "Sphere", look.far, Vec(8, -5, 30), Vec(70, 9, 8)));
  AddChild(decor, Mesh("Sun", "Sphere", look.accent, Vec(-12, 24, 55), Vec(9, 9, 1)));
  AddChild(a, std::move(decor));
  AddChild(a, Backdrop(look));
  return a;
}

Json Snow() {
  const Look look{{0.92, 0.95, 1.0},  {0.55, 0.8, 0.95}, {0.7, 0.85, 0.95}, {0.8, 0.88, 0.95},
                  {0.15, 0.45, 0.35}, {0.95, 0.3, 0.25}, {0.6, 0.72, 0.85}};
  Json a = Group("Snow");
  a["active"] = false;
  AddChild(a, Floor(look, -16, 32, Round::Land));
  AddChild(a, Wall("WallLeft", {0.6, 0.85, 1.0}, -15.4));
  AddChild(a, Wall("WallRight", {0.6, 0.85, 1.0}, 31.4));
  Json decor = Group("Decor");
  for (int i = 0; i < 6; ++i) {
    Json pine = Group("Pine" + std::to_string(i), Vec(-11 + i * 7, -1, 7 + (i % 2) * 5));
    for (int k = 0; k < 3; ++k)
      AddChild(pine, Mesh("Tier" + std::to_string(k), "Cube", look.near, Vec(0, 1.5 + k * 1.3, 0),
                          Vec(2.4 - k * 0.6, 2.4 - k * 0.6, 1), Vec(0, 0, 45)));
    AddChild(decor, std::move(pine));
  }
  Json snowman = Group("Snowman", Vec(3, -1, 4.5));
  AddChild(snowman, Mesh("Base", "Sphere", {1, 1, 1}, Vec(0, 0.8, 0), Vec(1.6, 1.6, 1.6)));
  AddChild(snowman, Mesh("Middle", "Sphere", {1, 1, 1}, Vec(0, 2, 0), Vec(1.1, 1.1, 1.1)));
  AddChild(snowman, Mesh("Head", "Sphere", {1, 1, 1}, Vec(0, 2.9, 0), Vec(0.8, 0.8, 0.8)));
  AddChild(snowman, Mesh("Nose", "Capsule", {1, 0.5, 0.1}, Vec(0.45, 2.9, -0.1),
                         Vec(0.15, 0.25, 0.15), Vec(0, 0, 90)));
  AddChild(snowman, Mesh("Scarf", "Cylinder", look.accent, Vec(0, 2.45, 0), Vec(0.9, 0.1, 0.9)));
  AddChild(decor, std::move(snowman));
  AddChild(decor, Mesh("Mountain", "Cube", {0.85, 0.9, 1.0}, Vec(0, 0, 45), Vec(24, 24, 1),
                       Vec(0, 0, 45)));
  AddChild(decor, Mesh("Mountain (1)", "Cube", {0.75, 0.82, 0.95}, Vec(24, -2, 42), Vec(18, 18, 1),
                       Vec(0, 0, 45)));
  AddChild(a, std::move(decor));
  AddChild(a, Backdrop(look));
  return a;
}

Json Volcano() {
  const Look look{{0.3, 0.25, 0.28}, {1.0, 0.45, 0.1}, {0.55, 0.15, 0.12}, {0.25, 0.12, 0.12},
                  {1.0, 0.4, 0.05},  {1.0, 0.8, 0.2},  {0.35, 0.1, 0.06}};
  Json a = Group("Volcano");
  a["active"] = false;
  // Lava glows at the bottom of the trenches past the rock's ends.
  AddChild(a, Floor(look, -12, 28, Round::Trench, kBankLength, kBankHeight));
  Json decor = Group("Decor");
  AddChild(decor, Mesh("Mountain", "Cube", look.far, Vec(6, 0, 40), Vec(26, 26, 1), Vec(0, 0, 45)));
  AddChild(decor, Mesh("Crater", "Sphere", look.near, Vec(6, 17.5, 39), Vec(8, 3, 1)));
  for (int i = 0; i < 6; ++i)
    AddChild(decor, Mesh("Rock" + std::to_string(i), "Sphere", {0.22, 0.18, 0.2},
                         Vec(-10 + i * 7, -0.6, 5 + (i % 3) * 2), Vec(2 + i % 2, 1.4, 1.8)));
  for (int i = 0; i < 4; ++i)
    AddChild(decor, Mesh("Ember" + std::to_string(i), "Sphere", look.accent,
                         Vec(-6 + i * 9, 6 + (i % 2) * 5, 20), Vec(0.6, 0.6, 0.6)));
  AddChild(a, std::move(decor));
  AddChild(a, Backdrop(look));
  return a;
}

Json Castle() {
  const Look look{{0.6, 0.58, 0.62}, {0.45, 0.42, 0.5}, {0.42, 0.32, 0.6}, {0.5, 0.48, 0.55},
                  {0.85, 0.15, 0.2}, {1, 0.85, 0.3},    {0.25, 0.22, 0.35}};
  Json a = Group("Castle");
  a["active"] = false;
  AddChild(a, Floor(look, -16, 32, Round::Land));
  AddChild(a, Wall("WallLeft", look.floorEdge, -15.4));
  AddChild(a, Wall("WallRight", look.floorEdge, 31.4));
  Json decor = Group("Decor");
  AddChild(decor, Mesh("Rampart", "Cube", look.far, Vec(8, 3, 14), Vec(60, 8, 2)));
  for (int i = 0; i < 15; ++i)
    AddChild(decor, Mesh("Merlon" + std::to_string(i), "Cube", look.far, Vec(-20 + i * 4, 7.6, 14),
                         Vec(2, 1.4, 2)));
  for (int i = 0; i < 3; ++i) {
    Json tower = Group("Tower" + std::to_string(i), Vec(-10 + i * 18, -1, 13));
    AddChild(tower, Mesh("Body", "Cylinder", look.floorEdge, Vec(0, 6, 0), Vec(4, 6, 4)));
    AddChild(tower, Mesh("Roof", "Cube", look.near, Vec(0, 13, 0), Vec(3, 3, 3), Vec(0, 0, 45)));
    AddChild(tower, Mesh("Banner", "Cube", i % 2 ? look.accent : look.near, Vec(0, 7, -2.1),
                         Vec(1.4, 3.5, 0.1)));
    AddChild(decor, std::move(tower));
  }
  AddChild(decor, Mesh("Moon", "Sphere", {1, 0.97, 0.85}, Vec(26, 24, 55), Vec(6, 6, 1)));
  AddChild(a, std::move(decor));
  AddChild(a, Backdrop(look));
  return a;
}

}  // namespace

Json Arenas() {
  Json arenas = Group("Arenas");
  AddChild(arenas, Meadow());
  AddChild(arenas, Desert());
  AddChild(arenas, Snow());
  return arenas;
}

Json BossArenas() {
  Json bossArenas = Group("BossArenas");
  AddChild(bossArenas, Volcano());
  AddChild(bossArenas, Castle());
  return bossArenas;
}

void Props(Json& objects) {
  // A speech bubble over the opponent's seat: the opponent sulks when the player wins and
  // gloats when the player loses. The faces are written by tools/gen_emoji.cpp.
  Json bubble = Object("EmojiBubble");
  bubble["active"] = false;
  const std::string faces = "sprites/emoji/";
  Json win = Json::array({faces + "grumpy.png", faces + "dizzy.png", faces + "crying.png"});
  Json lose = Json::array({faces + "laughing.png", faces + "wink.png", faces + "tongue.png"});
  AddComponent(bubble, Component("EmojiBubble", {{"winEmojis", win},
                                                 {"loseEmojis", lose},
                                                 {"emoji", "EmojiBubble/Emoji"}}));
  Json back = Object("Bubble");
  back["position"] = Vec(0, 3, -1);
  back["scale"] = Vec(2, 1.8, 1);
  AddComponent(back, Component("SpriteRenderer", {{"sprite", "builtin:Circle"},
                                                  {"color", Colour({1, 1, 1}, 0.95)},
                                                  {"sortingOrder", 6}}));
  AddChild(bubble, std::move(back));
  Json tail = Object("Tail");
  tail["position"] = Vec(-0.3, 2.1, -1);
  tail["rotation"] = Vec(0, 0, 160);
  tail["scale"] = Vec(0.6, 0.5, 1);
  AddComponent(tail, Component("SpriteRenderer", {{"sprite", "builtin:Triangle"},
                                                  {"color", Colour({1, 1, 1}, 0.95)},
                                                  {"sortingOrder", 6}}));
  AddChild(bubble, std::move(tail));
  Json emoji = Object("Emoji");
  emoji["position"] = Vec(0, 3, -1.1);
  emoji["scale"] = Vec(0.58, 0.58, 1);  // the 256-pixel faces are 2.56 units across
  AddComponent(emoji, Component("SpriteRenderer",
                                {{"sprite", faces + "laughing.png"}, {"sortingOrder", 7}}));
  AddChild(bubble, std::move(emoji));
  objects.push_back(std::move(bubble));

  Json cannon = Object("RVCannon");
  cannon["active"] = false;
  cannon["layer"] = "PlayerLayer";
  AddComponent(cannon,
               Component("Piece", {{"body", "RVCannon/Barrel"}, {"hp", 150}, {"damage", 20}}));
  AddComponent(cannon, Component("Rigidbody2D", {{"bodyType", "Kinematic"}, {"mass", 0.5}}));
  AddComponent(cannon, Component("BoxCollider2D", {{"size", Vec(1.4, 0.6)}}));
  AddComponent(cannon,
               Component("CannonLauncherScript", {{"projectile", "Prefabs/CannonBall"},
                                                  {"thrust", 8},
                                                  {"shootingPoint", "RVCannon/ShootingPoint"},
                                                  {"muzzle", "RVCannon/Muzzle"}}));
  AddChild(cannon, Mesh("Barrel", "Cylinder", {0.25, 0.25, 0.3}, Vec(0.1, 0, 0), Vec(0.5, 0.7, 0.5),
                        Vec(0, 0, 90)));
  AddChild(cannon, Mesh("Wheel", "Cylinder", {0.65, 0.4, 0.2}, Vec(-0.3, -0.25, -0.3),
                        Vec(0.6, 0.08, 0.6), Vec(90, 0, 0)));
  AddChild(cannon, Mesh("Band", "Cylinder", {1, 0.8, 0.15}, Vec(0.7, 0, 0), Vec(0.56, 0.08, 0.56),
                        Vec(0, 0, 90)));
  Json shoot = Object("ShootingPoint");
  shoot["position"] = Vec(1.0, 0, 0);
  AddChild(cannon, std::move(shoot));
  Json muzzle = Object("Muzzle");
  muzzle["template"] = "Prefabs/FX/Spark";
  muzzle["position"] = Vec(1.0, 0, -0.3);
  AddChild(cannon, std::move(muzzle));
  objects.push_back(std::move(cannon));

  Json fx = Object("UpgradeFX");
  fx["template"] = "Prefabs/FX/Critical";
  fx["position"] = Vec(-2, 1, -1);
  objects.push_back(std::move(fx));
}

}  // namespace match_scene
