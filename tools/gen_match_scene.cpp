// Writes assets/scenes/Match.json (and the start-up scene Loading.json): the managers, the two
// cameras, the arenas, the drawing stage and the screens. The rank icons and arenas repeat a lot,
// which is why the scene is made here.
//   build/debug/gen_match_scene assets [--no-order]
// --no-order leaves out the scene's execution order, for a loader that does not read it yet.
#include <cmath>
#include <string>
#include <vector>

#include "ContentJson.h"

namespace {

using namespace content;

constexpr int kRankBuckets = 32;  // 0, 10, ... 310
constexpr double kBankLength = 3.5, kBankHeight = 0.7, kBankTop = 1.5;
constexpr double kDrop = 8;  // the width of a trench past a floor's open end

// ---- World ----------------------------------------------------------------------------------

Json Solid(const std::string& name, const std::string& mesh, Rgb colour, Json position, Json scale,
           Json rotation = nullptr) {
  // The collider is added without a size of its own. Pieces built with Mesh alone stay scenery
  // that nothing can hit, so choosing between Solid and Mesh decides what carts can touch.
  Json o = Mesh(name, mesh, colour, std::move(position), std::move(scale), std::move(rotation));
  AddComponent(o, Component("BoxCollider2D"));
  return o;
}

// A null position leaves the key out of the JSON altogether instead of writing zeros. Children are
// placed relative to the group, so moving a group carries its whole content along.
Json Group(const std::string& name, Json position = nullptr) {
  Json o = Object(name);
  if (!position.is_null()) o["position"] = std::move(position);
  return o;
}

// The arenas fill this by position, not by name. As the seven members share one type, reordering
// them compiles without complaint and swaps colours in the five arenas.
struct Look {
  Rgb floor, floorEdge, backdrop, far, near, accent, land;
};

// A sand bank rising at the floor's edge x, then flat out to the drop: a cart that coasts into it
// rolls back, one that is pushed hard goes over the crest and drops. `outward` is −1 at the left
// edge, +1 at the right.
Json Bank(const std::string& name, const Look& look, double x, int outward, double length,
          double height) {
  // The trigonometry below works in radians, while the rotation written to the scene is in
  // degrees, hence the conversion by 180 / kPi.
  constexpr double kPi = 3.14159265358979;
  constexpr double kThickness = 1.0;
  const double slope = std::atan2(height, length);
  const double run = std::hypot(length, height);
  // The rise's top face runs from (crest − outward·length, −1) up to (crest, −1 + height).
  const double crest = x - outward * kBankTop;
  // The box is placed by its centre, but the top face is what has to meet the floor and the crest.
  // So the centre starts at the middle of that face and moves half the thickness inwards along the
  // face's normal. For the right bank at x = 28 the crest is 26.5, the face's middle is (24.75,
  // −0.65), and the centre comes out near (24.85, −1.14).
  const double cx = crest - outward * length / 2 + outward * std::sin(slope) * kThickness / 2;
  const double cy = -1 + height / 2 - std::cos(slope) * kThickness / 2;
  Json bank = Group(name);
  Json rise = Solid("Rise", "Cube", look.floor, Vec(cx, cy, 1.5), Vec(run, kThickness, 9),
                    Vec(0, 0, outward * slope * 180 / kPi));
  // Rise, Top and the main Ground block carry the same tag, so a bank counts as ground just as the
  // flat floor does. The walls and the cliff are left without it.
  rise["tag"] = "Ground";
  AddChild(bank, std::move(rise));
  // A flat top behind the crest, so a cart that takes the rise fast lands on it rather than
  // flying off the edge.
  Json top = Solid("Top", "Cube", look.floor, Vec(x - outward * kBankTop / 2, -1 + height / 2, 1.5),
                   Vec(kBankTop, height, 9));
  // This block spans from the crest to the floor's edge and from y = −1 to −1 + height, so its
  // upper face is level with the end of the rise and leaves no step for a wheel to catch on.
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

// The wall stands on the floor's top, from y = −1 to 5, and is as deep as the floor. The x given
// is its centre: at −15.4 with a width of 1.2 the outer face is at −16, flush with the end of a
// floor that starts there.
Json Wall(const std::string& name, Rgb colour, double x) {
  return Solid(name, "Cube", colour, Vec(x, 2, 1.5), Vec(1.2, 6, 9));
}

// The group sits on the ground line y = −1, and the offsets and sizes inside are multiplied by s,
// so the tree grows about its foot and needs no height correction for another size.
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

// The drawing stage: a squared sheet behind the player's cart, lifted away when the fight starts.
// It covers all a drawing camera shows at any screen shape (a stroke can start anywhere the
// pointer is), so no stroke is ever drawn off the paper.
Json EditorDecor() {
  constexpr double kLeft = -20.5, kBottom = -10.5, kWidth = 40, kHeight = 28;
  Json d = Group("EditorDecor");
  AddChild(d, Mesh("Sheet", "Quad", {1, 0.98, 0.92},
                   Vec(kLeft + kWidth / 2, kBottom + kHeight / 2, 4), Vec(kWidth, kHeight, 1)));
  const Json grid = Colour({0.6, 0.75, 0.95}, 0.6);
  for (int i = 0; i <= kWidth; ++i) {
    Json line = Object("Column" + std::to_string(i));
    line["position"] = Vec(kLeft + i, kBottom + kHeight / 2, 3.9);
    line["scale"] = Vec(0.03, kHeight, 1);
    AddComponent(line,
                 Component("SpriteRenderer", {{"sprite", "builtin:Square"}, {"color", grid}}));
    AddChild(d, std::move(line));
  }
  for (int i = 0; i <= kHeight; ++i) {
    Json line = Object("Row" + std::to_string(i));
    line["position"] = Vec(kLeft + kWidth / 2, kBottom + i, 3.9);
    line["scale"] = Vec(kWidth, 0.03, 1);
    AddComponent(line,
                 Component("SpriteRenderer", {{"sprite", "builtin:Square"}, {"color", grid}}));
    AddChild(d, std::move(line));
  }
  return d;
}

// The opponent's card, sized to stay inside the paper's top right, clear of the top bar and the
// ink gauge on a 9 : 16 phone (the drawing camera keeps that width on taller screens).
Json EnemyThumb() {
  // The preview cart stands at the origin with its lance reaching far to the left.
  Json t = Group("EnemyThumb", Vec(2.5, 6.1, 0));
  t["scale"] = Vec(0.68, 0.68, 1);
  Json board = Object("Board");
  board["position"] = Vec(-1.3, 1.8, 2.5);
  board["scale"] = Vec(6.4, 4.2, 1);
  AddComponent(board, Component("SpriteRenderer", {{"sprite", "builtin:RoundedSquare"},
                                                   {"color", Colour({1, 0.92, 0.85}, 0.9)},
                                                   {"sortingOrder", -2}}));
  AddChild(t, std::move(board));
  auto text = [](const std::string& name, const std::string& s, Json pos, double size, Rgb c) {
    Json o = Object(name);
    o["position"] = std::move(pos);
    AddComponent(o, Component("TextMesh", {{"text", s},
                                           {"fontSize", 64},
                                           {"characterSize", size},
                                           {"anchor", "MiddleCenter"},
                                           {"alignment", "Center"},
                                           {"color", Colour(c)},
                                           {"bold", true},
                                           {"sortingOrder", 3}}));
    return o;
  };
  AddChild(t, text("Versus", "VS", Vec(-3.6, 3.2, -0.5), 0.09, {0.85, 0.2, 0.2}));
  AddChild(t, text("Loading", "...", Vec(-1.3, 1.7, -0.5), 0.12, {0.4, 0.4, 0.45}));
  AddChild(t, text("OpponentName", "", Vec(-1.3, 0.3, -0.5), 0.055, {0.2, 0.15, 0.3}));
  return t;
}

// A hand whose fingertip draws a sample body (under the rider and up into a post in front of
// it) with a fading trail of ink dots, over and over until the first stroke. The sprite is
// written by tools/gen_hand.cpp; its child is offset so that the fingertip is the hand's origin.
Json TutorialHandObject() {
  Json o = Object("TutorialHand");
  const std::string self = "DrawTutorial/TutorialHand/";
  Json path = Json::array();
  for (P2 p : std::vector<P2>{
           {-1.7, 0.5}, {-0.6, 0.25}, {0.6, 0.25}, {1.5, 0.45}, {1.65, 1.3}, {1.5, 2.2}})
    path.push_back(Vec(p.x, p.y, 0));
  Json trail = Json::array();
  constexpr int kDots = 10;
  for (int i = 0; i < kDots; ++i) {
    Json dot = Object("Trail_" + std::to_string(i));
    dot["active"] = false;  // until the hand has passed its place
    dot["scale"] = Vec(0.26, 0.26, 1);
    AddComponent(dot, Component("SpriteRenderer", {{"sprite", "builtin:Circle"},
                                                   {"color", Colour({0.16, 0.3, 0.85}, 0.85)},
                                                   {"sortingOrder", 6}}));
    AddChild(o, std::move(dot));
    trail.push_back(self + "Trail_" + std::to_string(i));
  }
  Json hand = Object("Hand");
  hand["position"] = path.front();
  Json sprite = Object("Sprite");
  sprite["position"] = Vec(0.18, -0.57, -0.1);
  sprite["scale"] = Vec(0.5, 0.5, 1);
  AddComponent(sprite,
               Component("SpriteRenderer", {{"sprite", "sprites/hand.png"}, {"sortingOrder", 7}}));
  AddChild(hand, std::move(sprite));
  AddChild(o, std::move(hand));
  AddComponent(o, Component("TutorialHand", {{"path", path},
                                             {"speed", 3},
                                             {"pause", 0.7},
                                             {"hand", self + "Hand"},
                                             {"trail", trail},
                                             {"trailSpacing", 0.3}}));
  return o;
}

Json DrawTutorial() {
  Json t = Group("DrawTutorial", Vec(-2, 0, -3));
  Json hint = Object("Hint");
  hint["position"] = Vec(0, 5.3, 0);
  AddComponent(hint,
               Component("TextMesh", {{"text", "Draw a body that joins\nthe wheels and the rider!"},
                                      {"fontSize", 64},
                                      {"characterSize", 0.06},
                                      {"anchor", "MiddleCenter"},
                                      {"alignment", "Center"},
                                      {"color", Colour({0.15, 0.3, 0.7})},
                                      {"bold", true},
                                      {"sortingOrder", 6}}));
  AddChild(t, std::move(hint));
  AddChild(t, TutorialHandObject());
  return t;
}

// Says why a stroke too short for a piece left nothing (src/screens/StrokeTips.h).
Json StrokeTipsObject() {
  Json o = Object("StrokeTips");
  AddComponent(o, Component("StrokeTips"));
  return o;
}

// An object made from a template, under a name of the scene's own.
Json Instance(const std::string& path, const std::string& name) {
  // Just the template path and the new name are written. References elsewhere in the scene use the
  // new name, for example "DrawLine" in the Draw component, and not the template's own.
  Json o = Json::object();
  o["template"] = path;
  o["name"] = name;
  return o;
}

// ---- Screens --------------------------------------------------------------------------------

// The screens' palette: every colour of a widget is one of these.
const Rgb kGreen{0.22, 0.74, 0.36}, kBlue{0.22, 0.52, 0.94}, kOrange{0.98, 0.56, 0.14},
    kRed{0.9, 0.27, 0.3}, kPurple{0.58, 0.37, 0.9}, kDark{0.13, 0.12, 0.22}, kGold{1, 0.8, 0.15},
    kWhite{1, 1, 1}, kPaper{0.99, 0.97, 0.91}, kGrey{0.58, 0.58, 0.64}, kShadow{0.05, 0.04, 0.12};

// The type scale, in reference units: every label uses one of these sizes.
constexpr int kTypeHuge = 150, kTypeTitle = 96, kTypeLarge = 64, kTypeBody = 48, kTypeSmall = 36;

// The generated sprites of tools/gen_ui_sprites.cpp.
std::string UiSprite(const std::string& name) {
  return "sprites/ui/" + name + ".png";
}

std::string RankSprite(int bucket) {
  return UiSprite("ranks/rank_" + std::to_string(bucket));
}

Json Rect(const std::string& name, Json anchorMin, Json anchorMax, Json size,
          Json position = Vec(0, 0), Json pivot = Vec(0.5, 0.5)) {
  Json o = Object(name);
  o["position"] = std::move(position);
  // The RectTransform is the first component added, and other builders count on that:
  // UpgradeButton and WinLayer change anchors or pivot through components[0]. Adding something
  // before it would make them write into the wrong component.
  AddComponent(o, Component("RectTransform", {{"anchorMin", std::move(anchorMin)},
                                              {"anchorMax", std::move(anchorMax)},
                                              {"pivot", std::move(pivot)},
                                              {"sizeDelta", std::move(size)}}));
  return o;
}

// Anchors from corner to corner with a size of zero make the rectangle exactly as large as its
// parent, on any screen shape. The layers use this so that their children can anchor to the real
// screen edges.
Json Full(const std::string& name) {
  return Rect(name, Vec(0, 0), Vec(1, 1), Vec(0, 0));
}

// Where the two anchors are equal, rectSize is the plain size; where they differ, it is added to
// the stretched span, so −110 means 110 narrower than the parent. Labels never take taps, which
// lets a press on a caption reach the button under it.
Json Label(const std::string& name, const std::string& text, int size, Rgb colour, Json anchorMin,
           Json anchorMax, Json rectSize, Json position = Vec(0, 0), bool bold = true) {
  Json o = Rect(name, std::move(anchorMin), std::move(anchorMax), std::move(rectSize),
                std::move(position));
  AddComponent(o, Component("Text", {{"text", text},
                                     {"fontSize", size},
                                     {"color", Colour(colour)},
                                     {"alignment", "Center"},
                                     {"bold", bold},
                                     {"raycastTarget", false}}));
  return o;
}

Json FillLabel(const std::string& name, const std::string& text, int size, Rgb colour) {
  return Label(name, text, size, colour, Vec(0, 0), Vec(1, 1), Vec(0, 0));
}

// White text on a coloured face reads better with a soft dark edge under it.
Json& Outlined(Json& label) {
  for (Json& c : label["components"])
    if (c["type"] == "Text") {
      c["outlineColor"] = Colour(kShadow, 0.55);
      c["outlineWidth"] = 4;
      c["shadowColor"] = Colour(kShadow, 0.35);
      c["shadowOffset"] = Vec(0, -6);
    }
  return label;
}

// The frames are small rounded sprites sliced so that their corners keep their size.
Json FrameImage(Rgb colour, double alpha, bool raycast, const std::string& frame) {
  Json image = Component("Image", {{"color", Colour(colour, alpha)}, {"raycastTarget", raycast}});
  image["sprite"] = UiSprite(frame);
  image["imageType"] = "Sliced";
  image["border"] = Json::array({36, 36, 36, 36});
  image["pixelsPerUnit"] = 1;
  return image;
}

Json Panel(const std::string& name, Rgb colour, double alpha, Json anchorMin, Json anchorMax,
           Json size, Json position = Vec(0, 0), bool raycast = true,
           const std::string& sprite = "rounded") {
  Json o =
      Rect(name, std::move(anchorMin), std::move(anchorMax), std::move(size), std::move(position));
  if (sprite == "rounded" || sprite == "button") {
    AddComponent(o, FrameImage(colour, alpha, raycast, sprite));
  } else {
    Json image = Component("Image", {{"color", Colour(colour, alpha)}, {"raycastTarget", raycast}});
    if (!sprite.empty()) image["sprite"] = sprite;
    AddComponent(o, std::move(image));
  }
  return o;
}

Json Icon(const std::string& name, const std::string& sprite, double size, Json anchor,
          Json position, Rgb colour = kWhite) {
  return Panel(name, colour, 1, anchor, anchor, Vec(size, size), std::move(position), false,
               UiSprite(sprite));
}

// The target is an object's path in the scene and the method is written as component, dot, method,
// as in "UIManager.ShowSettings". Both are plain text, so renaming either side breaks the button
// without an error at build time.
Json Binding(const std::string& target, const std::string& method) {
  return {{"target", target}, {"method", method}};
}

// The engine's defaults for the pressed and disabled looks suit every button here.
Json ButtonComponent(Json bindings) {
  return Component("Button", {{"onClick", std::move(bindings)}});
}

// A rounded button that darkens and shrinks a little while held. With an icon, the icon sits at
// the left and the caption fills the rest.
Json ButtonObj(const std::string& name, const std::string& caption, Rgb colour, Json anchor,
               Json size, Json position, Json bindings, int fontSize = kTypeLarge,
               const std::string& icon = "") {
  const double height = size[1].get<double>();
  Json o =
      Panel(name, colour, 1, anchor, anchor, std::move(size), std::move(position), true, "button");
  AddComponent(o, ButtonComponent(std::move(bindings)));
  const double iconSize = std::min(height * 0.6, 80.0);
  if (!icon.empty() && caption.empty()) {
    AddChild(o, Icon("Icon", icon, iconSize, Vec(0.5, 0.5), Vec(0, 3)));
  } else if (!icon.empty()) {
    const double pad = 16;
    AddChild(o, Icon("Icon", icon, iconSize, Vec(0, 0.5), Vec(pad + iconSize / 2, 3)));
    Json label = Label("Caption", caption, fontSize, kWhite, Vec(0, 0), Vec(1, 1),
                       Vec(-(2 * pad + iconSize) - 16, -16), Vec((pad + iconSize) / 2 + 4, 3));
    AddChild(o, Outlined(label));
  } else {
    Json label =
        Label("Caption", caption, fontSize, kWhite, Vec(0, 0), Vec(1, 1), Vec(-32, -16), Vec(0, 3));
    AddChild(o, Outlined(label));
  }
  return o;
}

// Despite the name, the argument is the rank value, not the index: callers pass b * 10 or i * 40.
// Dividing by 340 takes the hue from 0.08 at 0 to about 0.99 at 310, nearly once round the colour
// wheel without coming back to the starting colour.
Rgb RankColour(int bucket) {
  return Hsv(0.08 + bucket / 340.0, 0.75, 1.0);
}

// One badge per rank bucket, all hidden; the screens show the one that applies.
Json RankIcons(const std::string& name, double size) {
  Json g = Rect(name, Vec(0.5, 0.5), Vec(0.5, 0.5), Vec(size, size));
  for (int b = 0; b < kRankBuckets; ++b) {
    Json icon = Panel(std::to_string(b * 10), kWhite, 1, Vec(0, 0), Vec(1, 1), Vec(0, 0), Vec(0, 0),
                      false, RankSprite(b * 10));
    icon["active"] = false;
    AddChild(g, std::move(icon));
  }
  return g;
}

Json PopClip(const std::string& name, double from) {
  return {{"name", name},
          {"duration", 0.45},
          {"scale", Json::array({{{"time", 0}, {"value", Vec(from, from, 1)}},
                                 {{"time", 0.3}, {"value", Vec(1.08, 1.08, 1)}},
                                 {{"time", 0.45}, {"value", Vec(1, 1, 1)}}})}};
}

// A popup grows in each time it is shown, on real time so that a paused game still sees it.
void PopIn(Json& o) {
  AddComponent(o, Component("Animator", {{"clips", Json::array({PopClip("Show", 0.6)})},
                                         {"defaultClip", "Show"},
                                         {"unscaledTime", true}}));
}

// A coin total: a dark pill with the coin at its left. `self` is the object's path; the counter
// punches the coin when the total changes.
Json CoinCaption(const std::string& self, Json anchor, Json position) {
  const std::string name = self.substr(self.rfind('/') + 1);
  Json o = Rect(name, anchor, anchor, Vec(360, 110), std::move(position));
  AddChild(o, Panel("Back", kDark, 0.55, Vec(0, 0), Vec(1, 1), Vec(0, 0), Vec(0, 0), false));
  AddChild(o, Icon("Coin", "coin", 96, Vec(0, 0.5), Vec(55, 0)));
  Json text =
      Label("Caption", "0", kTypeLarge, kWhite, Vec(0, 0), Vec(1, 1), Vec(-130, -10), Vec(55, 0));
  AddChild(o, Outlined(text));
  AddComponent(
      o, Component("CoinCounter", {{"caption", self + "/Caption"}, {"icon", self + "/Coin"}}));
  return o;
}

Json UpgradeButton(const std::string& name, const std::string& title, const std::string& type,
                   const std::string& op, double x, Rgb colour) {
  const std::string self = "Canvas/DrawLayer/UpgradePanel/" + name;
  Json b =
      Panel(name, colour, 1, Vec(0.5, 0), Vec(0.5, 0), Vec(240, 230), Vec(x, 20), true, "button");
  b["components"][0]["anchorMin"] = Vec(0.5, 0);
  b["components"][0]["pivot"] = Vec(0.5, 0);
  AddComponent(b,
               ButtonComponent(Json::array({Binding("UpgradeManager", "UpgradeManager." + op)})));
  AddComponent(b, Component("UpgradeButton", {{"levelCaption", self + "/Level"},
                                              {"priceCaption", self + "/Price"},
                                              {"inactiveBG", self + "/Inactive"},
                                              {"rewardedBG", self + "/Rewarded"},
                                              {"levelSlider", self + "/LevelSlider"},
                                              {"theType", type}}));
  Json t =
      Label("Title", title, kTypeBody, kWhite, Vec(0, 1), Vec(1, 1), Vec(-20, 64), Vec(0, -42));
  AddChild(b, Outlined(t));
  Json level = Label("Level", "LVL 1", kTypeSmall, kWhite, Vec(0, 0.5), Vec(1, 0.5), Vec(-20, 50),
                     Vec(0, 8));
  AddChild(b, Outlined(level));
  // Sized for the dearest price, "$2147483647", on one line.
  Json price =
      Label("Price", "$20", kTypeSmall, kGold, Vec(0, 0), Vec(1, 0), Vec(-20, 60), Vec(0, 58));
  AddChild(b, Outlined(price));
  Json slider = Rect("LevelSlider", Vec(0.12, 0), Vec(0.88, 0), Vec(0, 12), Vec(0, 22));
  AddComponent(slider,
               Component("Slider", {{"interactable", false}, {"maxValue", 10}, {"value", 1}}));
  AddChild(b, std::move(slider));
  Json inactive = Panel("Inactive", kDark, 0.55, Vec(0, 0), Vec(1, 1), Vec(0, 0), Vec(0, 0), false);
  inactive["active"] = false;
  AddChild(b, std::move(inactive));
  Json rewarded =
      Panel("Rewarded", kPurple, 0.92, Vec(0, 0), Vec(1, 1), Vec(0, 0), Vec(0, 0), false);
  rewarded["active"] = false;
  AddChild(rewarded, Icon("Icon", "video", 70, Vec(0.5, 0.5), Vec(0, 30)));
  Json watch = Label("Caption", "Watch", kTypeSmall, kWhite, Vec(0, 0.5), Vec(1, 0.5), Vec(-20, 50),
                     Vec(0, -45));
  AddChild(rewarded, Outlined(watch));
  AddChild(b, std::move(rewarded));
  return b;
}

// The drawing screen. The top bar holds the settings, the new-foe offer, the other games and the
// coins; the fight and clear buttons share the band under the floor with the upgrades, which
// are hidden while they show, so that nothing sits over the paper.
Json DrawLayer() {
  Json l = Full("DrawLayer");
  AddChild(l, ButtonObj("SettingsButton", "", kDark, Vec(0, 1), Vec(120, 120), Vec(85, -85),
                        Json::array({Binding("UIManager", "UIManager.ShowSettings")}), kTypeBody,
                        "settings"));
  AddChild(
      l, ButtonObj("RerollButton", "New foe", kPurple, Vec(0, 1), Vec(320, 120), Vec(330, -85),
                   Json::array({Binding("UIManager", "UIManager.ResetRV")}), kTypeSmall, "video"));
  AddChild(l, CoinCaption("Canvas/DrawLayer/MoneyCaption", Vec(1, 1), Vec(-200, -85)));
  // The ink supply, shared with the drawing tests.
  AddChild(l, Instance("Prefabs/Drawing/InkGauge", "InkPot"));

  AddChild(l, ButtonObj("FightButton", "FIGHT!", kGreen, Vec(1, 0), Vec(380, 150), Vec(-220, 200),
                        Json::array({Binding("GameController", "GameController.StartFight")}),
                        kTypeLarge));
  AddChild(l, ButtonObj("ClearButton", "Clear", kOrange, Vec(0, 0), Vec(280, 130), Vec(170, 200),
                        Json::array({Binding("Draw", "Draw.ClrScr")}), kTypeBody, "retry"));

  Json upgrades = Rect("UpgradePanel", Vec(0, 0), Vec(1, 0), Vec(0, 270), Vec(0, 0), Vec(0.5, 0));
  AddChild(upgrades, UpgradeButton("BtnInk", "Ink", "Ink", "UpgradeInk", -390, kBlue));
  AddChild(upgrades, UpgradeButton("BtnSpeed", "Speed", "Speed", "UpgradeSpeed", -130, kOrange));
  AddChild(upgrades, UpgradeButton("BtnHealth", "Health", "Health", "UpgradeHealth", 130, kRed));
  AddChild(upgrades,
           UpgradeButton("BtnOffline", "Offline", "Offline", "UpgradeOffline", 390, kGreen));
  AddChild(l, std::move(upgrades));

  Json boss =
      Panel("BossBanner", kRed, 0.95, Vec(0.5, 1), Vec(0.5, 1), Vec(640, 110), Vec(0, -330));
  boss["active"] = false;
  Json bossCaption = FillLabel("Caption", "BOSS FIGHT!", kTypeLarge, kWhite);
  AddChild(boss, Outlined(bossCaption));
  AddChild(l, std::move(boss));

  Json promo = Rect("CannonPromo", Vec(1, 0.5), Vec(1, 0.5), Vec(320, 160), Vec(-180, -150));
  promo["active"] = false;
  AddComponent(promo, Component("Animator", {{"clips", Json::array({PopClip("Show", 0)})}}));
  AddChild(promo,
           ButtonObj("BtnRVCannon", "Cannon!", kPurple, Vec(0.5, 0.5), Vec(320, 160), Vec(0, 0),
                     Json::array({Binding("LevelManager", "LevelManager.AddCannonRV")}), kTypeSmall,
                     "video"));
  AddChild(l, std::move(promo));

  Json hutui = Rect("MyHutui", Vec(0, 1), Vec(0, 1), Vec(180, 120), Vec(600, -85));
  AddComponent(hutui, Component("MyHutui"));
  Json push =
      Panel("PushItem", kGold, 1, Vec(0, 0), Vec(1, 1), Vec(0, 0), Vec(0, 0), false, "button");
  AddComponent(push, Component("PushItem"));
  AddChild(push, Label("Caption", "More\ngames", kTypeSmall, kDark, Vec(0, 0), Vec(1, 1),
                       Vec(-20, -16), Vec(0, 3)));
  AddChild(hutui, std::move(push));
  AddChild(l, std::move(hutui));
  return l;
}

Json GameplayLayer() {
  Json l = Full("GameplayLayer");
  l["active"] = false;
  // The player's rank badge and win count, captioned so that it never reads as a second coin
  // counter beside the coins at the top centre.
  Json nick = Rect("PlayerNickWidget", Vec(0, 1), Vec(0, 1), Vec(340, 130), Vec(195, -90));
  AddChild(nick, Panel("Back", kDark, 0.55, Vec(0, 0), Vec(1, 1), Vec(0, 0), Vec(0, 0), false));
  Json rank = RankIcons("Rank", 104);
  rank["position"] = Vec(-104, 0);
  AddChild(nick, std::move(rank));
  AddChild(nick, Label("WinsCaption", "WINS", kTypeSmall, kWhite, Vec(0, 0.5), Vec(1, 0.5),
                       Vec(-170, 44), Vec(70, 30)));
  Json wins = Label("RankText", "0", kTypeBody, kWhite, Vec(0, 0.5), Vec(1, 0.5), Vec(-170, 66),
                    Vec(70, -25));
  AddChild(nick, Outlined(wins));
  AddChild(l, std::move(nick));

  // Two lines of 40 fit every opponent name of Resources/names.txt.
  Json enemy = Rect("EnemyWidget", Vec(1, 1), Vec(1, 1), Vec(560, 130), Vec(-305, -90));
  AddChild(enemy, Panel("Back", kRed, 0.9, Vec(0, 0), Vec(1, 1), Vec(0, 0), Vec(0, 0), false));
  Json nickText =
      Label("EnemyNick", "", 40, kWhite, Vec(0, 0), Vec(1, 1), Vec(-135, -14), Vec(-52, 0));
  AddChild(enemy, Outlined(nickText));
  Json flags = Rect("Flags", Vec(1, 0.5), Vec(1, 0.5), Vec(90, 60), Vec(-60, 0));
  const Rgb flagColours[] = {
      {0.2, 0.4, 0.9}, {0.95, 0.8, 0.1}, {0.2, 0.7, 0.3}, {0.9, 0.9, 0.9}, {0.6, 0.2, 0.7}};
  for (int i = 0; i < 5; ++i) {
    Json f = Panel("Flag" + std::to_string(i), flagColours[i], 1, Vec(0, 0), Vec(1, 1), Vec(0, 0),
                   Vec(0, 0), false, "builtin:Square");
    f["active"] = false;
    AddChild(flags, std::move(f));
  }
  AddChild(enemy, std::move(flags));
  AddChild(l, std::move(enemy));
  AddChild(l, CoinCaption("Canvas/GameplayLayer/MoneyCaption", Vec(0.5, 1), Vec(0, -240)));
  AddChild(l, Label("ScoreText", "", kTypeBody, kDark, Vec(0.5, 1), Vec(0.5, 1), Vec(300, 70),
                    Vec(0, -345)));
  AddChild(l,
           ButtonObj("RestartButton", "Restart", kOrange, Vec(0, 0), Vec(360, 120), Vec(205, 120),
                     Json::array({Binding("GameController", "GameController.RestartWhilePlay")}),
                     kTypeBody, "retry"));
  Json boss =
      Panel("BossBanner", kRed, 0.95, Vec(0.5, 1), Vec(0.5, 1), Vec(600, 100), Vec(0, -450), false);
  boss["active"] = false;
  Json bossCaption = FillLabel("Caption", "BOSS", kTypeLarge, kWhite);
  AddChild(boss, Outlined(bossCaption));
  AddChild(l, std::move(boss));
  return l;
}

Json WelcomeLayer() {
  Json l = Full("WelcomeLayer");
  l["active"] = false;
  Json caption = Label("Caption", "FIGHT!", kTypeHuge, kOrange, Vec(0, 0.5), Vec(1, 0.5),
                       Vec(0, 260), Vec(0, 300));
  Outlined(caption);
  Json intro = PopClip("Intro", 0.2);
  intro["duration"] = 1.6;
  intro["alpha"] = Json::array(
      {{{"time", 0}, {"value", 1}}, {{"time", 1.1}, {"value", 1}}, {{"time", 1.6}, {"value", 0}}});
  AddComponent(caption,
               Component("Animator", {{"clips", Json::array({intro})}, {"defaultClip", "Intro"}}));
  AddChild(l, std::move(caption));
  return l;
}

// The win screen frames the carts in the band from 36 % to 62 % of the screen height (from the
// top). The title, the badge and the rank bar stack from the top edge and end above it; the
// coins and the buttons stack from the bottom edge and end below it. The canvas is at least
// 1920 units tall, so 680 units from either edge stay clear of the band at any shape.
Json WinLayer() {
  Json l = Full("WinLayer");
  l["active"] = false;
  AddChild(l, Panel("Dim", kDark, 0.35, Vec(0, 0), Vec(1, 1), Vec(0, 0), Vec(0, 0), true, ""));
  Json title = Label("Title", "VICTORY!", kTypeHuge, kGold, Vec(0, 1), Vec(1, 1), Vec(-40, 190),
                     Vec(0, -115));
  AddChild(l, Outlined(title));

  // The badge with its caption and the new rank's number beside it, off the badge's stars.
  Json rankUp = Rect("RankUp", Vec(0.5, 1), Vec(0.5, 1), Vec(220, 220), Vec(-160, -325));
  rankUp["active"] = false;
  PopIn(rankUp);
  AddChild(rankUp, RankIcons("Icon", 200));
  Json rankUpTitle = Label("RankUpTitle", "RANK UP!", kTypeBody, kGold, Vec(1, 0.5), Vec(1, 0.5),
                           Vec(330, 64), Vec(190, 40));
  AddChild(rankUp, Outlined(rankUpTitle));
  Json badgeNumber = Label("RankText", "0", kTypeLarge, kWhite, Vec(1, 0.5), Vec(1, 0.5),
                           Vec(330, 80), Vec(190, -36));
  AddChild(rankUp, Outlined(badgeNumber));
  AddChild(l, std::move(rankUp));

  Json bar = Rect("ProgressBar", Vec(0.5, 1), Vec(0.5, 1), Vec(840, 150), Vec(0, -530));
  AddComponent(bar, Component("Animator", {{"clips", Json::array({PopClip("Popup", 0.6)})}}));
  AddChild(bar, Panel("Back", kDark, 0.55, Vec(0, 0), Vec(1, 1), Vec(0, 0), Vec(0, 0), false));
  Json slider = Rect("Slider", Vec(0, 0.5), Vec(1, 0.5), Vec(-320, 44), Vec(0, 10));
  AddComponent(slider,
               Component("Slider", {{"interactable", false},
                                    {"minValue", -1},
                                    {"maxValue", 9},
                                    {"wholeNumbers", true},
                                    {"value", 0},
                                    {"fillRect", "Canvas/WinLayer/ProgressBar/Slider/Fill"}}));
  AddChild(slider,
           Panel("Background", kWhite, 0.3, Vec(0, 0), Vec(1, 1), Vec(0, 0), Vec(0, 0), false));
  AddChild(slider, Panel("Fill", kGreen, 1, Vec(0, 0), Vec(1, 1), Vec(0, 0), Vec(0, 0), false));
  AddChild(bar, std::move(slider));
  Json first =
      Label("FirstLevel", "0", kTypeBody, kWhite, Vec(0, 0), Vec(0, 0), Vec(130, 56), Vec(85, 28));
  AddChild(bar, Outlined(first));
  Json last =
      Label("LastLevel", "10", kTypeBody, kWhite, Vec(1, 0), Vec(1, 0), Vec(130, 56), Vec(-85, 28));
  AddChild(bar, Outlined(last));
  Json ranks = Rect("Ranks", Vec(0, 0), Vec(1, 1), Vec(0, 0));
  Json left = RankIcons("Left", 90);
  left["components"][0]["anchorMin"] = Vec(0, 0.5);
  left["components"][0]["anchorMax"] = Vec(0, 0.5);
  left["position"] = Vec(85, 28);
  Json right = RankIcons("Right", 90);
  right["components"][0]["anchorMin"] = Vec(1, 0.5);
  right["components"][0]["anchorMax"] = Vec(1, 0.5);
  right["position"] = Vec(-85, 28);
  AddChild(ranks, std::move(left));
  AddChild(ranks, std::move(right));
  AddChild(bar, std::move(ranks));
  AddChild(l, std::move(bar));

  Json coins = Panel("CoinsPanel", kDark, 0.6, Vec(0.5, 0), Vec(0.5, 0), Vec(500, 140),
                     Vec(-195, 540), false);
  PopIn(coins);
  AddChild(coins, Icon("Coin", "coin", 100, Vec(0, 0.5), Vec(75, 0)));
  Json reward = Label("CoinsCaption", "+0", kTypeTitle, kGold, Vec(0, 0), Vec(1, 1), Vec(-150, -10),
                      Vec(65, 0));
  AddChild(coins, Outlined(reward));
  AddChild(l, std::move(coins));
  AddChild(l, CoinCaption("Canvas/WinLayer/MoneyCaption", Vec(0.5, 0), Vec(245, 540)));

  Json rv = Rect("RvButtons", Vec(0.5, 0), Vec(0.5, 0), Vec(620, 160), Vec(0, 345));
  AddChild(rv, ButtonObj("TripleCoinButton", "x3 coins", kPurple, Vec(0.5, 0.5), Vec(620, 150),
                         Vec(0, 0), Json::array({Binding("UIManager", "UIManager.TripleCoinRV")}),
                         kTypeLarge, "video"));
  AddChild(l, std::move(rv));
  AddChild(l, ButtonObj("NextButton", "Next", kGreen, Vec(0.5, 0), Vec(440, 150), Vec(0, 150),
                        Json::array({Binding("GameController", "GameController.NextLevel")}),
                        kTypeLarge));
  Json particles =
      Rect("TripleCoinParticles", Vec(0.5, 0), Vec(0.5, 0), Vec(600, 260), Vec(0, 540));
  particles["active"] = false;
  for (int i = 0; i < 7; ++i)
    AddChild(particles, Icon("Coin" + std::to_string(i), "coin", 70, Vec(0.5, 0.5),
                             Vec(-240 + i * 80, (i % 2) * 90 - 45)));
  AddComponent(particles, Component("Animator", {{"clips", Json::array({PopClip("Burst", 0.2)})},
                                                 {"defaultClip", "Burst"}}));
  AddChild(l, std::move(particles));
  return l;
}

Json GameoverLayer() {
  Json l = Full("GameoverLayer");
  l["active"] = false;
  AddChild(l, Panel("Dim", kDark, 0.5, Vec(0, 0), Vec(1, 1), Vec(0, 0), Vec(0, 0), true, ""));
  // The fall framing holds the winner's cart and its bubble below 0.45 of the screen height, so
  // the title and the buttons share the band above it. Anchors in screen fractions keep them
  // there on tall phones and in a landscape window alike.
  Json title =
      Label("Title", "KNOCKED OUT!", kTypeTitle, kRed, Vec(0, 0.93), Vec(1, 0.93), Vec(-40, 130));
  AddChild(l, Outlined(title));
  auto restart = Json::array({Binding("GameController", "GameController.RestartAfterLose")});
  auto rewarded = Json::array({Binding("GameController", "GameController.RewardedRestart")});
  AddChild(l, ButtonObj("RewardedRestartButton", "Retry this foe", kPurple, Vec(0.5, 0.8),
                        Vec(640, 140), Vec(0, 0), rewarded, kTypeBody, "video"));
  AddChild(l, ButtonObj("RestartButton", "Try again", kGreen, Vec(0.5, 0.66), Vec(520, 140),
                        Vec(0, 0), restart, kTypeLarge, "retry"));
  AddChild(l,
           ButtonObj("RerollButton", "New foe", kBlue, Vec(0.5, 0.53), Vec(520, 120), Vec(0, 0),
                     Json::array({Binding("UIManager", "UIManager.ResetRV")}), kTypeBody, "video"));
  Json centred = ButtonObj("CenteredRestartButton", "Try again", kGreen, Vec(0.5, 0.58),
                           Vec(520, 140), Vec(0, 0), restart, kTypeLarge, "retry");
  centred["active"] = false;
  AddChild(l, std::move(centred));
  Json centredRewarded =
      ButtonObj("CenteredRewardedRestartButton", "Retry", kPurple, Vec(0.5, 0.75), Vec(520, 140),
                Vec(0, 0), rewarded, kTypeLarge, "video");
  centredRewarded["active"] = false;
  AddChild(l, std::move(centredRewarded));
  return l;
}

// A dimmed screen with a paper panel that grows in whenever the dialog is shown.
Json Dialog(const std::string& layerName, const std::string& title, double height) {
  Json l = Full(layerName);
  l["active"] = false;
  AddChild(l, Panel("Dim", kDark, 0.55, Vec(0, 0), Vec(1, 1), Vec(0, 0), Vec(0, 0), true, ""));
  Json panel = Panel("Panel", kPaper, 1, Vec(0.5, 0.5), Vec(0.5, 0.5), Vec(880, height));
  PopIn(panel);
  AddChild(panel, Label("Title", title, kTypeTitle, kDark, Vec(0, 1), Vec(1, 1), Vec(-60, 130),
                        Vec(0, -95)));
  AddChild(l, std::move(panel));
  return l;
}

Json SoundFace(const std::string& name, Rgb colour, const std::string& icon,
               const std::string& caption) {
  Json face = Panel(name, colour, 1, Vec(0, 0), Vec(1, 1), Vec(0, 0), Vec(0, 0), false, "button");
  AddChild(face, Icon("Icon", icon, 80, Vec(0, 0.5), Vec(70, 3)));
  Json label = Label("Caption", caption, kTypeBody, kWhite, Vec(0, 0), Vec(1, 1), Vec(-150, -16),
                     Vec(55, 3));
  AddChild(face, Outlined(label));
  return face;
}

Json SettingsLayer() {
  Json l = Dialog("SettingsLayer", "Settings", 720);
  Json& panel = l["children"][1];
  Json sw = Panel("SoundSwitch", kGrey, 1, Vec(0.5, 0.5), Vec(0.5, 0.5), Vec(520, 130), Vec(0, 85),
                  true, "button");
  AddComponent(sw,
               ButtonComponent(Json::array({Binding("UIManager", "UIManager.SetSoundSwitch")})));
  const std::string self = "Canvas/SettingsLayer/Panel/SoundSwitch/";
  AddComponent(sw,
               Component("SwitchBtn", {{"objOn", self + "bgOn"}, {"objOff", self + "markOff"}}));
  AddChild(sw, SoundFace("bgOn", kGreen, "sound_on", "Sound on"));
  AddChild(sw, SoundFace("markOff", kGrey, "sound_off", "Sound off"));
  AddChild(panel, std::move(sw));
  AddChild(panel,
           ButtonObj("GDPRButton", "Privacy", kBlue, Vec(0.5, 0.5), Vec(460, 120), Vec(0, -70),
                     Json::array({Binding("UIManager", "UIManager.OpenPrivacy")}), kTypeBody));
  AddChild(panel,
           ButtonObj("CloseButton", "Close", kOrange, Vec(0.5, 0.5), Vec(460, 120), Vec(0, -225),
                     Json::array({Binding("UIManager", "UIManager.HideSettings")}), kTypeBody));
  return l;
}

Json ExitLayer() {
  Json l = Dialog("ExitLayer", "Leave the joust?", 440);
  l["children"][1]["children"][0]["components"][1]["fontSize"] = kTypeLarge;
  Json& panel = l["children"][1];
  AddChild(
      panel,
      ButtonObj("SureButton", "Quit", kRed, Vec(0.5, 0.5), Vec(320, 130), Vec(-180, -70),
                Json::array({Binding("UIManager", "UIManager.onClickExitGameBtn")}), kTypeLarge));
  AddChild(
      panel,
      ButtonObj("CancelButton", "Stay", kGreen, Vec(0.5, 0.5), Vec(320, 130), Vec(180, -70),
                Json::array({Binding("UIManager", "UIManager.onCancelExitGameBtn")}), kTypeLarge));
  return l;
}

Json OfflineEarnLayer() {
  Json l = Full("OfflineEarnLayer");
  const std::string self = "Canvas/OfflineEarnLayer/OfflineEarnings";
  Json view = Full("OfflineEarnings");
  AddComponent(view, Component("OfflineEarningsView",
                               {{"coinsText", self + "/Popup/Panel/CoinsText"},
                                {"view", self + "/Popup"},
                                {"coinsParticles", self + "/CoinsParticles"},
                                {"bigCoinsParticles", self + "/BigCoinsParticles"},
                                {"btnClaim_x3", self + "/Popup/Panel/ClaimX3Button"}}));
  Json popup = Dialog("Popup", "While you were away", 820);
  popup["active"] = false;
  Json& panel = popup["children"][1];
  panel["children"][0]["components"][1]["fontSize"] = kTypeLarge;
  AddChild(panel, Icon("Coin", "coin", 130, Vec(0.5, 0.5), Vec(-190, 120)));
  Json coinsText = Label("CoinsText", "0", kTypeTitle, kGold, Vec(0.5, 0.5), Vec(0.5, 0.5),
                         Vec(400, 150), Vec(90, 120));
  AddChild(panel, Outlined(coinsText));
  AddChild(panel,
           ButtonObj("ClaimButton", "Claim", kGreen, Vec(0.5, 0.5), Vec(460, 130), Vec(0, -85),
                     Json::array({Binding(self, "OfflineEarningsView.ClaimBtn")}), kTypeLarge));
  AddChild(panel,
           ButtonObj("ClaimX3Button", "Claim x3", kPurple, Vec(0.5, 0.5), Vec(560, 130),
                     Vec(0, -250), Json::array({Binding(self, "OfflineEarningsView.TripleCoinRV")}),
                     kTypeLarge, "video"));
  AddChild(view, std::move(popup));
  for (const char* name : {"CoinsParticles", "BigCoinsParticles"}) {
    const bool big = std::string(name) == "BigCoinsParticles";
    Json p = Rect(name, Vec(0.5, 0.5), Vec(0.5, 0.5), Vec(600, 300), Vec(0, 200));
    p["active"] = false;
    for (int i = 0; i < (big ? 9 : 5); ++i)
      AddChild(p, Icon("Coin" + std::to_string(i), "coin", big ? 90 : 70, Vec(0.5, 0.5),
                       Vec(-240 + i * (big ? 60 : 120), (i % 2) * 80 - 40)));
    AddComponent(p, Component("Animator", {{"clips", Json::array({PopClip("Burst", 0.2)})},
                                           {"defaultClip", "Burst"}}));
    AddChild(view, std::move(p));
  }
  AddChild(l, std::move(view));
  return l;
}

// How to drive, over the first fight of a new player (src/screens/DriveHint.h): a caption and
// the tutorial hand sweeping over a double arrow. Nothing in it takes a touch: the drag it asks
// for goes to the drive.
Json DriveHintPanel() {
  Json o = Full("DriveHint");
  const std::string self = "Canvas/DriveHint/Panel/";
  Json panel = Rect("Panel", Vec(0.5, 0.5), Vec(0.5, 0.5), Vec(940, 400), Vec(0, -420));
  AddChild(panel, Panel("Back", kDark, 0.5, Vec(0, 0), Vec(1, 1), Vec(0, 0), Vec(0, 0), false));
  AddChild(panel, Label("Caption", "Drag sideways to drive — hold to keep going", 46, kWhite,
                        Vec(0, 1), Vec(1, 1), Vec(-40, 110), Vec(0, -70)));
  AddChild(panel, Panel("Arrow", kWhite, 1, Vec(0.5, 0.5), Vec(0.5, 0.5), Vec(560, 140),
                        Vec(0, -40), false, "sprites/drag_arrow.png"));
  AddChild(panel, Panel("Hand", kWhite, 1, Vec(0.5, 0.5), Vec(0.5, 0.5), Vec(170, 170), Vec(0, -90),
                        false, "sprites/hand.png"));
  AddComponent(o, Component("DriveHint", {{"panel", "Canvas/DriveHint/Panel"},
                                          {"hand", self + "Hand"},
                                          {"sweepPixels", 180},
                                          {"sweepSeconds", 1.6},
                                          {"fadeSeconds", 0.5}}));
  AddChild(o, std::move(panel));
  return o;
}

// What the game keeps and where, opened from the settings dialog's privacy button.
Json PrivacyLayer() {
  Json l = Dialog("PrivacyLayer", "Privacy", 820);
  Json& panel = l["children"][1];
  AddChild(panel, Label("Body",
                        "Scribble Lancers keeps your progress and options (coins, wins, "
                        "upgrades, sound) in a small SQLite file on this device.\n\n"
                        "Nothing leaves the device: the game sends no data anywhere.",
                        44, kDark, Vec(0, 0.5), Vec(1, 0.5), Vec(-80, 420), Vec(0, 30), false));
  AddChild(panel,
           ButtonObj("CloseButton", "Close", kOrange, Vec(0.5, 0), Vec(420, 110), Vec(0, 100),
                     Json::array({Binding("UIManager", "UIManager.ClosePrivacy")}), 52));
  return l;
}

// The exit dialog's own component: "Quit" saves and ends the run.
Json WithExitPanel(Json exitLayer) {
  AddComponent(exitLayer, Component("ExitPanel"));
  for (Json& child : exitLayer["children"][1]["children"])
    if (child["name"] == "SureButton")
      for (Json& c : child["components"])
        if (c["type"] == "Button")
          c["onClick"] = Json::array({Binding("Canvas/ExitLayer", "ExitPanel.SureClick")});
  return exitLayer;
}

// The cross-promotion item answers a press: offline there is nothing to open, and it says so.
Json WithMoreGamesPress(Json drawLayer) {
  for (Json& child : drawLayer["children"]) {
    if (child["name"] != "MyHutui") continue;
    Json& item = child["children"][0];
    for (Json& c : item["components"])
      if (c["type"] == "Image") c["raycastTarget"] = true;
    AddComponent(item,
                 Component("Button", {{"onClick", Json::array({Binding("Canvas/DrawLayer/MyHutui",
                                                                       "MyHutui.OnItemClick")})}}));
  }
  return drawLayer;
}

Json Canvas() {
  Json c = Object("Canvas");
  // The screens are laid out for a 1080 x 1920 phone; expanding keeps all of them on a tall
  // phone and in a landscape window, where a blended scale would overlap their stacks.
  AddComponent(c, Component("Canvas", {{"expand", true}}));
  AddChild(c, WithMoreGamesPress(DrawLayer()));
  AddChild(c, GameplayLayer());
  AddChild(c, DriveHintPanel());
  AddChild(c, WelcomeLayer());
  AddChild(c, WinLayer());
  AddChild(c, GameoverLayer());
  AddChild(c, OfflineEarnLayer());
  AddChild(c, SettingsLayer());
  AddChild(c, PrivacyLayer());
  AddChild(c, WithExitPanel(ExitLayer()));
  Json tips = Full("FloatTips");
  AddComponent(tips, Component("FloatTipManager", {{"prefabTip", "Prefabs/UI/FloatTip"}}));
  AddChild(c, std::move(tips));
  return c;
}

// ---- Managers and cameras --------------------------------------------------------------------

// A reference field that holds a template's root, ready to copy.
Json TemplateRef(const std::string& path) {
  // Unlike Instance this carries no name and adds nothing to the scene's object list; it is a
  // value for a component's field.
  return {{"template", path}};
}

// The first matches: each blueprint in turn against the starter opponents (tools/gen_carts.cpp),
// which a plain first drawing can beat.
Json ScriptedPairs() {
  Json pairs = Json::array();
  for (int i = 0; i < 5; ++i)
    pairs.push_back({{"player", TemplateRef("Prefabs/Players/PlayerCart_" + std::to_string(i % 3))},
                     {"enemy", TemplateRef("Prefabs/Starters/StarterCart_" + std::to_string(i))},
                     {"flag", i}});
  return pairs;
}

Json Managers(Json& objects) {
  Json gc = Object("GameController");
  Json rankColours = Json::array();
  for (int i = 0; i < 8; ++i) rankColours.push_back(Colour(RankColour(i * 40)));
  AddComponent(gc, Component("GameController", {{"rankColors", rankColours},
                                                {"tutorialObject", "DrawTutorial"},
                                                {"emojiBubble", "EmojiBubble"},
                                                {"drawingCamera", "DrawingCamera"}}));
  objects.push_back(std::move(gc));

  Json pairs = ScriptedPairs();
  Json lm = Object("LevelManager");
  AddComponent(
      lm, Component("LevelManager",
                    {{"editorDecor", "EditorDecor"},
                     {"enemyThumb", "EnemyThumb"},
                     {"arenas", Json::array({"Arenas/Meadow", "Arenas/Desert", "Arenas/Snow"})},
                     {"bossArenas", Json::array({"BossArenas/Volcano", "BossArenas/Castle"})},
                     {"blueprints", Json::array({TemplateRef("Prefabs/Players/PlayerCart_0"),
                                                 TemplateRef("Prefabs/Players/PlayerCart_1"),
                                                 TemplateRef("Prefabs/Players/PlayerCart_2")})},
                     {"bosses", Json::array({TemplateRef("Prefabs/Bosses/BossCart_0"),
                                             TemplateRef("Prefabs/Bosses/BossCart_1"),
                                             TemplateRef("Prefabs/Bosses/BossCart_2")})},
                     {"predefinedPairs", pairs},
                     {"enemyMaterial", "materials/Enemy.json"},
                     {"coin", TemplateRef("Prefabs/Coin")},
                     {"RVCannon", "RVCannon"}}));
  objects.push_back(std::move(lm));

  Json ui = Object("UIManager");
  const std::string draw = "Canvas/DrawLayer/", play = "Canvas/GameplayLayer/",
                    win = "Canvas/WinLayer/", over = "Canvas/GameoverLayer/";
  AddComponent(
      ui,
      Component("UIManager",
                {{"btnRVCannon", draw + "CannonPromo/BtnRVCannon"},
                 {"btnResetRV", draw + "RerollButton"},
                 {"GameoverLayer", "Canvas/GameoverLayer"},
                 {"GameplayLayer", "Canvas/GameplayLayer"},
                 {"WelcomeLayer", "Canvas/WelcomeLayer"},
                 {"WinLayer", "Canvas/WinLayer"},
                 {"DrawLayer", "Canvas/DrawLayer"},
                 {"SettingsLayer", "Canvas/SettingsLayer"},
                 {"OfflineEarnLayer", "Canvas/OfflineEarnLayer"},
                 {"ExitLayer", "Canvas/ExitLayer"},
                 {"scoreText", play + "ScoreText"},
                 {"progressBar", win + "ProgressBar"},
                 {"draw_fightBtn", draw + "FightButton"},
                 {"draw_restartBtn", draw + "ClearButton"},
                 {"draw_RVButtons", Json::array({draw + "RerollButton"})},
                 {"draw_moneyCaption", draw + "MoneyCaption/Caption"},
                 {"upgradePanel", draw + "UpgradePanel"},
                 {"draw_bossBanner", draw + "BossBanner"},
                 {"draw_cannonPromo", draw + "CannonPromo"},
                 {"win_tripleCoinParticles", win + "TripleCoinParticles"},
                 {"win_NextButton", win + "NextButton"},
                 {"win_RvButtons", win + "RvButtons"},
                 {"win_progressBarSlider", win + "ProgressBar/Slider"},
                 {"win_rankUp", win + "RankUp"},
                 {"win_rankText", win + "RankUp/RankText"},
                 {"win_moneyCaption", win + "MoneyCaption/Caption"},
                 {"settings_GDPRBtn", "Canvas/SettingsLayer/Panel/GDPRButton"},
                 {"play_restartBtn", play + "RestartButton"},
                 {"play_rankText", play + "PlayerNickWidget/RankText"},
                 {"play_enemyNick", play + "EnemyWidget/EnemyNick"},
                 {"play_enemyFlags",
                  Json::array({play + "EnemyWidget/Flags/Flag0", play + "EnemyWidget/Flags/Flag1",
                               play + "EnemyWidget/Flags/Flag2", play + "EnemyWidget/Flags/Flag3",
                               play + "EnemyWidget/Flags/Flag4"})},
                 {"play_moneyCaption", play + "MoneyCaption/Caption"},
                 {"play_bossBanner", play + "BossBanner"},
                 {"over_rewardedRestartBtn", over + "RewardedRestartButton"},
                 {"over_restartBtn", over + "RestartButton"},
                 {"over_centeredRestartBtn", over + "CenteredRestartButton"},
                 {"over_centeredRewardedRestartBtn", over + "CenteredRewardedRestartButton"},
                 {"btnSwitchSound", "Canvas/SettingsLayer/Panel/SoundSwitch"},
                 {"over_rerollBtn", over + "RerollButton"},
                 {"settings_privacyPanel", "Canvas/PrivacyLayer"}}));
  objects.push_back(std::move(ui));

  Json ab = Object("ABTestManager");
  AddComponent(ab, Component("ABTestManager", {{"rewardedVideos", true},
                                               {"visualUpgrades", false},
                                               {"emojiBubble", true},
                                               {"coins", false},
                                               {"oldMoney", false},
                                               {"bosses", true},
                                               {"dynamicResolutionCamera", false},
                                               {"incremental", true},
                                               {"highSpeed", false}}));
  objects.push_back(std::move(ab));

  Json timer = Object("TimeGame");
  AddComponent(timer, Component("TimeGame", {{"TargetTime", 90}}));
  objects.push_back(std::move(timer));

  Json um = Object("UpgradeManager");
  const std::string panel = "Canvas/DrawLayer/UpgradePanel/";
  AddComponent(um, Component("UpgradeManager", {{"btnInk", panel + "BtnInk"},
                                                {"btnSpeed", panel + "BtnSpeed"},
                                                {"btnHealth", panel + "BtnHealth"},
                                                {"btnOffline", panel + "BtnOffline"},
                                                {"upgradePS", "UpgradeFX"},
                                                // Opponents grow slowly enough that a plain
                                                // drawing still wins half its matches at 30 wins.
                                                {"hpMultiplicator", 15}}));
  objects.push_back(std::move(um));

  Json audio = Object("AudioManager");
  Json sounds = Json::array();
  sounds.push_back({{"name", "bgm"},
                    {"clip", "sounds/bgm.wav"},
                    {"volume", 0.35},
                    {"volumeVariance", 0},
                    {"pitchVariance", 0},
                    {"loop", true}});
  for (const char* name :
       {"click", "hit_light", "hit_heavy", "spear", "coin", "win", "lose", "cannon", "upgrade"})
    sounds.push_back({{"name", name}, {"clip", std::string("sounds/") + name + ".wav"}});
  // Quiet and steady: it plays under the whole stroke.
  sounds.push_back({{"name", "ink"},
                    {"clip", "sounds/ink.wav"},
                    {"volume", 0.4},
                    {"volumeVariance", 0.2},
                    {"pitchVariance", 0.2}});
  AddComponent(audio, Component("AudioManager", {{"sounds", sounds}}));
  objects.push_back(std::move(audio));

  Json drawing = Object("Draw");
  AddComponent(drawing, Component("Draw", {{"line", "DrawLine"},
                                           {"cursor", "Cursor"},
                                           {"inkPot", "Canvas/DrawLayer/InkPot"},
                                           {"inkStart", 20},
                                           {"inkStep", 2}}));
  objects.push_back(std::move(drawing));

  // The stroke's look and the pen marker are templates of their own, shared with the tests.
  objects.push_back(Instance("Prefabs/Drawing/InkLine", "DrawLine"));
  objects.push_back(Instance("Prefabs/Drawing/Cursor", "Cursor"));
  return Json();
}

// Both cameras keep a 9 : 16 phone's width on taller phones. Just under 9 / 16 = 0.5625, which
// the files' three decimals would round up past a 9 : 16 screen's own aspect.
constexpr double kPhoneAspect = 0.562;
// The fight framing's values are chosen for a 9 : 16 phone; other screens show the same width.
constexpr double kFrameAspect = 0.5625;

Json Cameras(Json& objects) {
  const Json start = Vec(-0.5, 3.5, -20);
  Json drawing = Object("DrawingCamera");
  drawing["tag"] = "MainCamera";
  drawing["position"] = start;
  AddComponent(drawing, Component("Camera", {{"orthographic", true},
                                             {"orthographicSize", 8},
                                             {"depth", 1},
                                             {"tallScreenAspect", kPhoneAspect},
                                             {"backgroundColor", Colour({0.55, 0.8, 1.0})}}));
  objects.push_back(std::move(drawing));

  // The fight camera starts where the drawing camera is and blends from the same flat view. It
  // draws above the drawing camera, so the blend shows from the fight's first frame; its
  // framing values are explained in docs/cameras.md.
  Json fight = Object("FightCamera");
  fight["tag"] = "MainCamera";
  fight["position"] = start;
  AddComponent(fight, Component("Camera", {{"fieldOfView", 60},
                                           {"depth", 2},
                                           {"backgroundColor", Colour({0.55, 0.8, 1.0})},
                                           {"wideScreenAspect", 1},
                                           {"tallScreenAspect", kPhoneAspect}}));
  AddComponent(fight, Component("MultipleTargetCamera", {{"offset", Vec(0, 18, -64)},
                                                         {"minZoom", 88},
                                                         {"XZoom", 88},
                                                         {"maxZoom", 17.5},
                                                         {"zoomLimiter", 54},
                                                         {"zoomSpeed", 10},
                                                         {"frameAspect", kFrameAspect},
                                                         {"minFrameView", 22},
                                                         {"victoryHeight", 23}}));
  AddComponent(fight, Component("MatrixBlender"));
  AddComponent(fight, Component("PerspectiveSwitcher", {{"fov", 60}, {"orthographicSize", 8}}));
  AddComponent(fight, Component("CameraFitter"));
  AddComponent(fight, Component("ABTESTDynamicCamera"));
  objects.push_back(std::move(fight));

  Json point = Object("CameraPoint");
  AddComponent(point, Component("CameraPoint", {{"zoomX", 40}, {"zoom6", 30}}));
  objects.push_back(std::move(point));
  return Json();
}

// These objects sit at the top level because other components look them up by bare name:
// "EmojiBubble" in GameController, "RVCannon" in LevelManager and "UpgradeFX" in UpgradeManager.
// As in Managers, the result is the appended objects, not the returned value.
Json Props(Json& objects) {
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
  // The face is a tenth nearer than the bubble and one higher in sorting order, so it is drawn on
  // top. At 0.58 it measures about 1.48 units across, which fits in a bubble of 2 by 1.8.
  emoji["position"] = Vec(0, 3, -1.1);
  emoji["scale"] = Vec(0.58, 0.58, 1);  // the 256-pixel faces are 2.56 units across
  AddComponent(emoji, Component("SpriteRenderer",
                                {{"sprite", faces + "laughing.png"}, {"sortingOrder", 7}}));
  AddChild(bubble, std::move(emoji));
  objects.push_back(std::move(bubble));

  // The cannon is written hidden, and its component fields name its own children by full path, so
  // a new name for the object means changing body, shootingPoint and muzzle as well.
  Json cannon = Object("RVCannon");
  cannon["active"] = false;
  cannon["layer"] = "PlayerLayer";
  AddComponent(cannon,
               Component("Piece", {{"body", "RVCannon/Barrel"}, {"hp", 150}, {"damage", 20}}));
  // A kinematic body is not moved by gravity or by hits, so the cannon stays where it is put until
  // something else moves it or changes the body type.
  AddComponent(cannon, Component("Rigidbody2D", {{"bodyType", "Kinematic"}, {"mass", 0.5}}));
  AddComponent(cannon, Component("BoxCollider2D", {{"size", Vec(1.4, 0.6)}}));
  AddComponent(cannon,
               Component("CannonLauncherScript", {{"projectile", "Prefabs/CannonBall"},
                                                  {"thrust", 8},
                                                  {"shootingPoint", "RVCannon/ShootingPoint"},
                                                  {"muzzle", "RVCannon/Muzzle"}}));
  // The cylinder's axis is upright, so a quarter turn about z lays the barrel and its band along
  // x, the firing direction. The wheel is turned about x instead, which points its axis at the
  // viewer and shows it as a disc.
  AddChild(cannon, Mesh("Barrel", "Cylinder", {0.25, 0.25, 0.3}, Vec(0.1, 0, 0), Vec(0.5, 0.7, 0.5),
                        Vec(0, 0, 90)));
  AddChild(cannon, Mesh("Wheel", "Cylinder", {0.65, 0.4, 0.2}, Vec(-0.3, -0.25, -0.3),
                        Vec(0.6, 0.08, 0.6), Vec(90, 0, 0)));
  AddChild(cannon, Mesh("Band", "Cylinder", {1, 0.8, 0.15}, Vec(0.7, 0, 0), Vec(0.56, 0.08, 0.56),
                        Vec(0, 0, 90)));
  Json shoot = Object("ShootingPoint");
  // The shooting point and the muzzle spark share x = 1.0, so the ball and the flash appear at the
  // same place; move them together. The spark is 0.3 nearer to the viewer to stay clear of the
  // barrel.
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
  return Json();
}

// The start-up scene, build index 0: the title over the sky of the arenas and a bar that follows
// the match scene's load.
Json LoadingScene() {
  Json objects = Json::array();
  Json camera = Object("LoadingCamera");
  camera["tag"] = "MainCamera";
  AddComponent(camera, Component("Camera", {{"orthographic", true},
                                            {"orthographicSize", 5},
                                            {"backgroundColor", Colour({0.55, 0.8, 1.0})}}));
  objects.push_back(std::move(camera));

  Json canvas = Object("Canvas");
  AddComponent(canvas, Component("Canvas", {{"expand", true}}));
  AddChild(canvas, Panel("Ground", {0.45, 0.75, 0.35}, 1, Vec(0, 0), Vec(1, 0.22), Vec(0, 0),
                         Vec(0, 0), false, ""));
  AddChild(canvas, Panel("Sun", {1, 0.9, 0.45}, 1, Vec(0.5, 0.5), Vec(0.5, 0.5), Vec(260, 260),
                         Vec(0, 430), false, "builtin:Circle"));
  AddChild(canvas, Label("Title", "Scribble Lancers", 100, kDark, Vec(0, 0.5), Vec(1, 0.5),
                         Vec(0, 200), Vec(0, 230)));
  AddChild(canvas, Label("Subtitle", "Draw a cart. Joust. Win.", 52, {0.2, 0.3, 0.55}, Vec(0, 0.5),
                         Vec(1, 0.5), Vec(0, 90), Vec(0, 110), false));

  Json slider = Rect("ProgressBar", Vec(0.5, 0.5), Vec(0.5, 0.5), Vec(700, 56), Vec(0, -200));
  AddComponent(slider, Component("Slider", {{"interactable", false},
                                            {"minValue", 0},
                                            {"maxValue", 1},
                                            {"value", 0},
                                            {"fillRect", "Canvas/ProgressBar/Fill"}}));
  AddChild(slider,
           Panel("Background", kDark, 0.35, Vec(0, 0), Vec(1, 1), Vec(0, 0), Vec(0, 0), false));
  AddChild(slider, Panel("Fill", kGold, 1, Vec(0, 0), Vec(1, 1), Vec(0, 0), Vec(0, 0), false));
  AddChild(canvas, std::move(slider));
  AddChild(canvas, Label("Caption", "Loading...", 48, kDark, Vec(0.5, 0.5), Vec(0.5, 0.5),
                         Vec(700, 80), Vec(0, -290), false));
  AddComponent(canvas, Component("LevelLoader", {{"slider", "Canvas/ProgressBar"}}));
  objects.push_back(std::move(canvas));

  Json scene = Json::object();
  scene["name"] = "Loading";
  scene["objects"] = std::move(objects);
  return scene;
}

// A short message over the screen; CJK text comes from the rasterizer's fallback face.
Json FloatTip() {
  Json tip = Rect("FloatTip", Vec(0.5, 0.5), Vec(0.5, 0.5), Vec(800, 120), Vec(0, 200));
  AddComponent(tip, Component("Text", {{"text", ""},
                                       {"fontSize", kTypeLarge},
                                       {"color", Colour(kGold)},
                                       {"alignment", "Center"},
                                       {"bold", true},
                                       {"raycastTarget", false}}));
  Outlined(tip);
  return Json{{"objects", Json::array({std::move(tip)})}};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: gen_match_scene ASSET_DIR\n");
    return 2;
  }
  const std::filesystem::path assets = argv[1];
  Json objects = Json::array();
  Cameras(objects);
  Managers(objects);
  Json arenas = Group("Arenas");
  AddChild(arenas, Meadow());
  AddChild(arenas, Desert());
  AddChild(arenas, Snow());
  objects.push_back(std::move(arenas));
  Json bossArenas = Group("BossArenas");
  AddChild(bossArenas, Volcano());
  AddChild(bossArenas, Castle());
  objects.push_back(std::move(bossArenas));
  objects.push_back(EditorDecor());
  objects.push_back(EnemyThumb());
  objects.push_back(DrawTutorial());
  objects.push_back(StrokeTipsObject());
  Props(objects);
  Json events = Object("EventSystem");
  AddComponent(events, Component("EventSystem"));
  objects.push_back(std::move(events));
  objects.push_back(Canvas());

  Json scene = Json::object();
  scene["name"] = "Match";
  // The screens and the flags must be in place before the controller starts the match.
  if (!(argc > 2 && std::string(argv[2]) == "--no-order"))
    scene["executionOrder"] = {
        {"UIManager", -200}, {"ABTestManager", -200}, {"OfflineEarningsView", -150}};
  scene["objects"] = std::move(objects);
  bool ok = WriteJson(assets / "scenes" / "Match.json", scene);
  ok &= WriteJson(assets / "Resources" / "Prefabs" / "UI" / "FloatTip.json", FloatTip());
  ok &= WriteJson(assets / "scenes" / "Loading.json", LoadingScene());
  return ok ? 0 : 1;
}
