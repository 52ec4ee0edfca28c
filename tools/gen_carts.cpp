// Writes the cart templates and the small props they use under assets/Resources/Prefabs/:
// the player's blueprints, the bosses, the opponents of the scripted first matches, the drawn
// piece, the coin and the cannon ball, plus the opponent material. The 234 numbered opponents are
// drawn on the blueprints by `lancers author` from assets/authoring/strokes.json
// (tools/gen_strokes.cpp, docs/authoring.md). Deterministic: every run writes the same files.
//   build/debug/gen_carts assets
// Carts face +x in their own frame; the level setup mirrors opponents to face the player.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ContentJson.h"

namespace {

using namespace content;

constexpr double kFloorY = -1.0;  // top of every arena floor, in a cart's frame at y = 0
// A lance is held at the rider's arm. Every blueprint's lance then meets every blueprint's rider
// (and a boss's), so two carts never joust with lances that pass over and under each other.
constexpr double kLanceAboveSeat = 0.5;

// Double has no shape of its own: it is the ordinary lance, with a second one added on enemy
// carts.
enum class Weapon { Lance, Heavy, Double, Mace, Pike };

struct Design {
  std::string name;
  bool enemy = true;
  bool boss = false;
  int arenaId = 0;
  std::vector<P2> body;  // centres of the built-in body pieces
  bool closed = false;
  // A second chain of body pieces (a guard post), welded to the nearest piece of the first.
  std::vector<P2> post;
  double postHpScale = 1;
  std::string pieceMesh = "Cube";
  double pieceSize = 0.65;
  Rgb bodyColour{0.9, 0.4, 0.2};
  Rgb trimColour{1, 0.85, 0.2};
  Rgb riderColour{0.85, 0.2, 0.2};
  Rgb tireColour{0.18, 0.18, 0.22};
  double backRadius = 0.5, frontRadius = 0.5;
  double backX = -1.5, frontX = 1.5;
  P2 seat{-0.6, 1.0};
  Weapon weapon = Weapon::Lance;
  double lanceLength = 3.0;
  // A double-lanced cart's lance at the front of its body: length, height above that piece, tilt.
  double secondLanceLength = 3.0, secondLanceRise = 0, secondLanceTilt = -8;
  double lanceDamage = 35;
  // Multiplies the hit points of the seat, wheels, weapons and body pieces alike; damage is not
  // scaled.
  double hpScale = 1;
};

// Layers by side: body and seat, weapons, wheels.
struct Layers {
  const char* body;
  const char* weapon;
  const char* wheel;
};
Layers LayersOf(const Design& d) {
  if (d.enemy) return {"EnemyLayer", "EnemyWeaponLayer", "EnemyWheelLayer"};
  return {"PlayerLayer", "PlayerWeaponLayer", "PlayerWheelLayer"};
}

// The effects are small templates of their own, shared by every cart.
Json Fx(const std::string& name, Json position = Vec(0, 0, -0.3)) {
  Json o = Object(name);
  // The name must match a file that main writes under Prefabs/FX, so a new effect needs both a
  // call here and a file there.
  o["template"] = "Prefabs/FX/" + name;
  o["position"] = std::move(position);
  return o;
}

// A one-shot effect: with no steady emission and no looping, all particles come from the single
// burst at time 0, and playOnAwake is off so that it waits to be triggered. The counts main passes
// run from 8 to 40, below the cap of 100 particles.
Json BurstFx(const std::string& name, Rgb colour, int count, double speed, double size,
             double lifetime) {
  Json o = Object(name);
  AddComponent(
      o, Component("ParticleSystem", {{"playOnAwake", false},
                                      {"looping", false},
                                      {"duration", 1},
                                      {"emissionRate", 0},
                                      {"bursts", Json::array({{{"time", 0}, {"count", count}}})},
                                      {"startLifetime", lifetime},
                                      {"startSpeed", speed},
                                      {"speedVariation", 0.5},
                                      {"startSize", size},
                                      {"sizeVariation", 0.4},
                                      {"gravityModifier", 0.4},
                                      {"emitAxis", "Fan"},
                                      {"spreadAngle", 360},
                                      {"startColor", Colour(colour)},
                                      {"endColor", Colour({1, 1, 1}, 0)},
                                      {"endSizeFactor", 0.3},
                                      {"simulationSpace", "World"},
                                      {"texture", "builtin:Circle"},
                                      {"maxParticles", 100},
                                      {"sortingOrder", 5}}));
  return Json{{"objects", Json::array({std::move(o)})}};
}

// While the player draws, a part wears a rim just outside its shape: white until a stroke holds
// it, green after (the drawing stage recolours it). A thin navy edge keeps the white rim visible
// on the paper, and a small check badge confirms the hold. The rim sits behind the part so only a
// sliver shows; `partScale` is the part's own scale, so edge and badge come out the same size on
// every part.
constexpr double kBadge = 0.34;  // world size of the check badge
constexpr double kEdge = 0.035;  // world width of the navy edge

// `order` decides what covers what where sprites overlap: the navy edge uses -2, the rim -1, the
// badge 6 and its tick 7.
Json Sprite(const std::string& name, const std::string& sprite, Rgb colour, double alpha,
            int order) {
  Json o = Object(name);
  AddComponent(o, Component("SpriteRenderer", {{"sprite", sprite},
                                               {"color", Colour(colour, alpha)},
                                               {"sortingOrder", order}}));
  return o;
}

// Builds the badge as a child of an outline, so position and scale are in the outline's stretched
// units and the caller has to undo that stretch.
Json CheckBadge(Json position, Json scale) {
  Json badge = Sprite("checkmark", "builtin:Circle", {0.1, 0.7, 0.25}, 1, 6);
  // Written inactive separately from the outline, which is inactive too: the rim and the badge are
  // two switches, and Piece gets a path to each.
  badge["active"] = false;
  badge["position"] = std::move(position);
  badge["scale"] = std::move(scale);
  // A tick of two strokes, in the badge's unit circle.
  Json shortStroke = Sprite("Tick", "builtin:Square", {1, 1, 1}, 1, 7);
  // The strokes meet at the foot of the tick. This one is 0.3 long at -45 degrees, so its lower
  // end is near (-0.05, -0.17); the long one, 0.5 at 50 degrees, starts near (-0.06, -0.17).
  // Moving or turning one means moving the other.
  shortStroke["position"] = Vec(-0.16, -0.06, -0.01);
  shortStroke["rotation"] = Vec(0, 0, -45);
  shortStroke["scale"] = Vec(0.3, 0.13, 1);
  Json longStroke = Sprite("Tick (1)", "builtin:Square", {1, 1, 1}, 1, 7);
  longStroke["position"] = Vec(0.1, 0.02, -0.01);
  longStroke["rotation"] = Vec(0, 0, 50);
  longStroke["scale"] = Vec(0.5, 0.13, 1);
  AddChild(badge, std::move(shortStroke));
  AddChild(badge, std::move(longStroke));
  return badge;
}

// Builds the rim, its navy edge and the badge for one part. The centre, size and badge position
// are in the part's own units. The object names "outline" and "checkmark" are also spelled out in
// PieceComponent's paths, so they have to change together.
Json Outline(const std::string& sprite, P2 centre, P2 size, P2 badgeAt, double partScale = 1) {
  Json o = Sprite("outline", sprite, {1, 1, 1}, 0.9, -1);
  o["active"] = false;
  o["position"] = Vec(centre.x, centre.y, 0.45);
  o["scale"] = Vec(size.x, size.y, 1);
  // Doubled because the edge shows on both sides, and divided by the part's scale so that it is a
  // world width. For a wheel of radius 0.8 the part scale is 1.6, so edge is 0.07 / 1.6 = 0.044;
  // scaled back up by 1.6 it adds 0.07 in all, 0.035 a side.
  const double edge = 2 * kEdge / partScale;
  Json rim = Sprite("Edge", sprite, {0.1, 0.13, 0.35}, 0.55, -2);
  rim["position"] = Vec(0, 0, 0.02);
  rim["scale"] = Vec(1 + edge / size.x, 1 + edge / size.y, 1);
  AddChild(o, std::move(rim));
  const double badge = kBadge / partScale;
  // The badge is a child of the stretched outline, so its offset and scale are divided by the
  // outline's size to stay round and in place. On the seat, 0.34 becomes 0.293 by 0.895 inside a
  // 1.16 by 0.38 rim. The depth of -1.15 from the outline's 0.45 puts the badge at -0.7, in front
  // of the part.
  AddChild(o,
           CheckBadge(Vec((badgeAt.x - centre.x) / size.x, (badgeAt.y - centre.y) / size.y, -1.15),
                      Vec(badge / size.x, badge / size.y, 1)));
  return o;
}

// Shared by the cart parts and the drawn piece, which all pass "Kinematic"; the coin and the
// cannon ball write their own bodies.
Json Body(const std::string& bodyType, double mass) {
  return Component("Rigidbody2D", {{"bodyType", bodyType}, {"mass", mass}, {"angularDrag", 0.5}});
}

// Builds the Piece component that makes a part breakable and links it to its visuals and effects.
// References are paths that begin with the template root's name, so they have to spell the object
// names exactly. `self` is read only when an outline is wanted. A null `critical` leaves its field
// out, whereas a null `burst` is written as null.
Json PieceComponent(const std::string& bodyPath, double hp, double damage, const Json& puff,
                    const Json& burst, const Json& critical = nullptr, bool withOutline = true,
                    const std::string& self = "") {
  Json p = Component("Piece", {{"body", bodyPath}, {"hp", hp}, {"damage", damage}});
  p["collidePS"] = puff;
  p["collideStrongPS"] = burst;
  if (!critical.is_null()) p["collideCritical"] = critical;
  if (withOutline) {
    p["outline"] = self + "/outline";
    p["checkbox"] = self + "/outline/checkmark";
  }
  return p;
}

Rgb Lighter(Rgb c, double t) {
  return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t};
}

// Index of the closest point, the lower index on a tie. An empty list also yields 0, so callers
// check that there are points before using the result as a piece number.
int Nearest(const std::vector<P2>& points, P2 p) {
  int best = 0;
  for (size_t i = 1; i < points.size(); ++i)
    if (Dist(points[i], p) < Dist(points[best], p)) best = static_cast<int>(i);
  return best;
}

// The one source of body piece names: the objects, the cart's piece list and the joints all go
// through it, which keeps the paths in agreement.
std::string BodyName(int i) {
  return "Body_" + std::to_string(i);
}

// Builds the chair with its rider as one breakable piece. The cushion and chair back sit under
// "GameObject", the object the Piece component is pointed at, while the rider is a separate
// "Figure" beside it.
Json Seat(const Design& d, const std::string& root, const Layers& layers) {
  const std::string self = root + "/Seat";
  Json seat = Object("Seat");
  seat["layer"] = layers.body;
  // Only enemy seats get this tag; the player's seat is written without one.
  if (d.enemy) seat["tag"] = "Player";
  seat["position"] = Vec(d.seat.x, d.seat.y, 0);
  AddComponent(seat,
               PieceComponent(self + "/GameObject", 120 * d.hpScale, 10, root + "/Effects/HitPuff",
                              root + "/Effects/HitBurst", nullptr, true, self));
  AddComponent(seat, Body("Kinematic", 0.8));
  // With the offset of 0.5 the box spans y -0.4 to 1.4, from under the cushion to above the
  // helmet, so a hit on the rider counts as a hit on the seat.
  AddComponent(seat,
               Component("BoxCollider2D", {{"size", Vec(0.9, 1.8)}, {"offset", Vec(0, 0.5)}}));
  AddComponent(seat, Component("Rider", {{"isEnemy", d.enemy}, {"bloodPS", self + "/Blood"}}));
  // An enemy's seat hangs on the closest body piece. A cart without built-in pieces has nothing to
  // name here, so the joint is left out.
  if (d.enemy && !d.body.empty()) {
    const int n = Nearest(d.body, d.seat);
    AddComponent(seat, Component("FixedJoint2D", {{"connectedBody", root + "/" + BodyName(n)}}));
  }
  Json frame = Object("GameObject");
  AddChild(frame, Mesh("Cube", "Cube", d.trimColour, Vec(0, -0.25, 0), Vec(1.0, 0.22, 0.8)));
  AddChild(frame, Mesh("Cube (1)", "Cube", d.trimColour, Vec(-0.42, 0.15, 0), Vec(0.18, 0.7, 0.8)));
  AddChild(seat, std::move(frame));
  Json rider = Object("Figure");
  AddChild(rider, Mesh("Torso", "Capsule", d.riderColour, Vec(0, 0.35, 0), Vec(0.5, 0.35, 0.5)));
  AddChild(rider,
           Mesh("Head", "Sphere", {1.0, 0.82, 0.66}, Vec(0.02, 1.0, 0), Vec(0.44, 0.44, 0.44)));
  AddChild(rider, Mesh("Helmet", "Sphere", d.riderColour, Vec(0, 1.1, 0), Vec(0.48, 0.3, 0.48)));
  AddChild(rider, Mesh("Plume", "Cube", d.trimColour, Vec(-0.05, 1.32, 0), Vec(0.1, 0.22, 0.1)));
  AddChild(rider, Mesh("Arm", "Capsule", d.riderColour, Vec(0.28, 0.45, -0.3),
                       Vec(0.16, 0.22, 0.16), Vec(0, 0, -70)));
  if (d.boss)
    AddChild(rider,
             Mesh("Crown", "Cylinder", {1, 0.8, 0.1}, Vec(0, 1.35, 0), Vec(0.42, 0.1, 0.42)));
  AddChild(seat, std::move(rider));
  AddChild(seat, Fx("FallCircleRed", Vec(0, -0.4, -0.5)));
  AddChild(seat, Fx("FallCircleBlue", Vec(0, -0.4, -0.5)));
  AddChild(seat, Fx("Blood", Vec(0, 0.9, -0.5)));
  // The rim hugs the cushion; the rider and the chair back stay clear of it.
  AddChild(seat, Outline("builtin:RoundedSquare", {0, -0.25}, {1.16, 0.38}, {0.6, -0.05}));
  return seat;
}

// Builds a wheel one unit across and scales it to size, so the measures of its collider, tire, rim
// and outline are fractions of the diameter.
Json Wheel(const Design& d, const std::string& root, const Layers& layers, const std::string& name,
           double x, double radius) {
  const std::string self = root + "/" + name;
  Json wheel = Object(name);
  wheel["layer"] = layers.wheel;
  // Rests the wheel 0.03 above the floor: a radius of 0.55 puts the centre at -1 + 0.55 + 0.03 =
  // -0.42.
  wheel["position"] = Vec(x, kFloorY + radius + 0.03, 0);
  // The scale is the diameter, which turns the collider's local radius of 0.5 into the real one:
  // 0.5 * 1.6 = 0.8 for a radius of 0.8. Depth stays unscaled.
  wheel["scale"] = Vec(2 * radius, 2 * radius, 1);
  AddComponent(wheel,
               PieceComponent(self + "/wheel2", 80 * d.hpScale, 10, root + "/Effects/HitPuff",
                              root + "/Effects/HitBurst", nullptr, true, self));
  AddComponent(wheel, Body("Kinematic", 0.6));
  AddComponent(wheel, Component("CircleCollider2D", {{"radius", 0.5}, {"friction", 0.05}}));
  // The paths name the "wheel2" and "rim" children added below; renaming either child means
  // changing them here and in the Piece component above.
  AddComponent(wheel, Component("WheelVisual", {{"tireVisuals", Json::array({self + "/wheel2"})},
                                                {"rimVisuals", Json::array({self + "/rim"})},
                                                {"defaultWheel", self + "/wheel2"},
                                                {"tire", self + "/wheel2"},
                                                {"rim", self + "/rim"}}));
  if (d.enemy && !d.body.empty()) {
    // Measured from the wheel's centre without the 0.03 clearance, which is enough to pick a
    // neighbour.
    const int n = Nearest(d.body, {x, kFloorY + radius});
    AddComponent(wheel, Component("FixedJoint2D", {{"connectedBody", root + "/" + BodyName(n)}}));
  }
  Json tire = Object("wheel2");
  // The cylinder stands along y, so a quarter turn about x lays its round face towards the viewer.
  AddChild(tire, Mesh("Cylinder.001", "Cylinder", d.tireColour, Vec(0, 0, 0), Vec(1, 0.18, 1),
                      Vec(90, 0, 0)));
  AddChild(wheel, std::move(tire));
  Json rim = Object("rim");
  rim["position"] = Vec(0, 0, -0.2);
  AddChild(rim, Mesh("Spoke", "Cube", d.trimColour, Vec(0, 0, 0), Vec(0.8, 0.12, 0.08)));
  AddChild(rim, Mesh("Spoke (1)", "Cube", d.trimColour, Vec(0, 0, 0), Vec(0.12, 0.8, 0.08)));
  AddChild(rim, Mesh("Hub", "Cylinder", Lighter(d.trimColour, 0.5), Vec(0, 0, -0.04),
                     Vec(0.3, 0.04, 0.3), Vec(90, 0, 0)));
  AddChild(wheel, std::move(rim));
  Json smoke = Fx("SmokeWheels", Vec(0, -0.45, -0.3));
  // The smoke is emitted along the effect's forward axis; the quarter turn about y lays that axis
  // along the cart's direction of travel instead of into the depth.
  smoke["rotation"] = Vec(0, 90, 0);
  AddChild(wheel, std::move(smoke));
  // The wheel is the one part that is scaled itself, so it passes its diameter to keep the edge
  // and badge the same world size as elsewhere.
  AddChild(wheel, Outline("builtin:Circle", {0, 0}, {1.12, 1.12}, {0.36, 0.36}, 2 * radius));
  return wheel;
}

// Measures of a weapon: shaft length, tip size and mesh, and an upward tilt in degrees.
struct WeaponShape {
  double length;
  double tipSize;
  std::string tipMesh;
  double tilt;
};

WeaponShape ShapeOf(const Design& d, Weapon w) {
  switch (w) {
    case Weapon::Heavy:
      return {d.lanceLength, 0.55, "Cube", 0};
    case Weapon::Mace:
      return {d.lanceLength, 0.6, "Sphere", 0};
    case Weapon::Pike:
      return {3.2, 0.35, "Cube", 10};
    default:
      return {d.lanceLength, 0.38, "Cube", 0};
  }
}

Json Spear(const Design& d, const std::string& root, const Layers& layers, const std::string& name,
           P2 at, const std::string& joinedTo, double tiltExtra = 0) {
  const std::string self = root + "/" + name;
  WeaponShape s = ShapeOf(d, d.weapon == Weapon::Double ? Weapon::Lance : d.weapon);
  if (name == "Spear2") s.length = d.secondLanceLength;
  const double half = s.length / 2;
  Json spear = Object(name);
  spear["layer"] = layers.weapon;
  if (d.enemy) spear["tag"] = "PlayerSpear";
  spear["position"] = Vec(at.x, at.y, -0.1);
  if (s.tilt + tiltExtra != 0) spear["rotation"] = Vec(0, 0, s.tilt + tiltExtra);
  AddComponent(spear, PieceComponent(self + "/Shaft", 200 * d.hpScale, d.lanceDamage,
                                     root + "/Effects/Spark", root + "/Effects/HitBurst",
                                     self + "/Critical", true, self));
  AddComponent(spear, Body("Kinematic", 0.4));
  AddComponent(spear, Component("BoxCollider2D", {{"size", Vec(s.length + s.tipSize * 0.5, 0.24)},
                                                  {"offset", Vec(s.tipSize * 0.25, 0)}}));
  AddComponent(spear, Component("Weapon", {{"stickPoint", self + "/StickPoint"}}));
  if (!joinedTo.empty())
    AddComponent(spear, Component("FixedJoint2D", {{"connectedBody", joinedTo}}));
  const Rgb wood{0.62, 0.4, 0.2};
  const Rgb steel{0.82, 0.85, 0.9};
  AddChild(spear,
           Mesh("Shaft", "Cylinder", wood, Vec(0, 0, 0), Vec(0.13, half, 0.13), Vec(0, 0, 90)));
  if (s.tipMesh == "Sphere") {
    AddChild(spear,
             Mesh("Tip", "Sphere", steel, Vec(half, 0, 0), Vec(s.tipSize, s.tipSize, s.tipSize)));
  } else {
    AddChild(spear, Mesh("Tip", "Cube", steel, Vec(half, 0, 0),
                         Vec(s.tipSize, s.tipSize * 0.7, 0.12), Vec(0, 0, 45)));
  }
  AddChild(spear, Mesh("Guard", "Cylinder", d.trimColour, Vec(-half + 0.5, 0, 0),
                       Vec(0.45, 0.05, 0.45), Vec(0, 0, 90)));
  Json stick = Object("StickPoint");
  stick["position"] = Vec(half - 0.5, 0.1, 0);
  AddChild(spear, std::move(stick));
  AddChild(spear, Fx("Critical", Vec(half, 0, -0.5)));
  AddChild(spear,
           Outline("builtin:RoundedSquare", {0, 0}, {s.length + 0.16, 0.28}, {-half + 0.25, 0.25}));
  return spear;
}

// One set of hit effects for the whole cart. The seat, wheels, body pieces and weapons refer to
// these children by path; blood and critical effects belong to the seat and to each weapon.
Json Effects() {
  Json fx = Object("Effects");
  AddChild(fx, Fx("HitPuff"));
  AddChild(fx, Fx("HitBurst"));
  AddChild(fx, Fx("Spark"));
  return fx;
}

Json BuildCart(const Design& d) {
  const Layers layers = LayersOf(d);
  const std::string root = d.name;
  Json cart = Object(d.name);
  std::vector<std::string> pieces;
  Json cartComponent =
      Component("Cart", {{"thrust", 15},
                         {"pieceReferences", Json::array({"Prefabs/DrawnPiece"})},
                         {"wheels", Json::array({root + "/WheelBack", root + "/WheelFront"})},
                         {"weapons", Json::array({root + "/Spear"})},
                         {"seat", root + "/Seat"}});
  const size_t bodyCount = d.body.size() + d.post.size();
  for (size_t i = 0; i < bodyCount; ++i) pieces.push_back(root + "/" + BodyName(int(i)));
  cartComponent["pieces"] = pieces;
  if (d.weapon == Weapon::Double && d.enemy) cartComponent["weapons"].push_back(root + "/Spear2");
  cartComponent["isBoss"] = d.boss;
  AddComponent(cart, std::move(cartComponent));
  AddComponent(cart, Component(d.enemy ? "EnemyController" : "PlayerController"));
  if (d.boss) AddComponent(cart, Component("Boss", {{"arenaID", d.arenaId}}));

  AddChild(cart, Effects());
  for (size_t i = 0; i < bodyCount; ++i) {
    const std::string self = root + "/" + BodyName(int(i));
    const bool onPost = i >= d.body.size();
    const P2 at = onPost ? d.post[i - d.body.size()] : d.body[i];
    Json piece = Object(BodyName(int(i)));
    piece["layer"] = layers.body;
    piece["position"] = Vec(at.x, at.y, 0);
    AddComponent(piece, PieceComponent(self + "/Mesh", 60 * (onPost ? d.postHpScale : d.hpScale),
                                       15, root + "/Effects/HitPuff", root + "/Effects/HitBurst",
                                       nullptr, false));
    AddComponent(piece, Body("Kinematic", 0.3));
    if (d.pieceMesh == "Sphere")
      AddComponent(piece, Component("CircleCollider2D", {{"radius", d.pieceSize / 2}}));
    else
      AddComponent(piece, Component("BoxCollider2D", {{"size", Vec(d.pieceSize, d.pieceSize)}}));
    if (onPost && i == d.body.size())
      AddComponent(piece,
                   Component("FixedJoint2D",
                             {{"connectedBody", root + "/" + BodyName(Nearest(d.body, at))}}));
    else if (i > 0)
      AddComponent(
          piece, Component("FixedJoint2D", {{"connectedBody", root + "/" + BodyName(int(i) - 1)}}));
    else if (d.closed && d.body.size() > 2)
      AddComponent(piece,
                   Component("FixedJoint2D",
                             {{"connectedBody", root + "/" + BodyName(int(d.body.size()) - 1)}}));
    const double s = d.pieceSize * 1.08;
    const Rgb c = i % 2 ? Lighter(d.bodyColour, 0.25) : d.bodyColour;
    AddChild(piece, Mesh("Mesh", d.pieceMesh, c, Vec(0, 0, 0), Vec(s, s, s)));
    AddChild(cart, std::move(piece));
  }
  AddChild(cart, Seat(d, root, layers));
  AddChild(cart, Wheel(d, root, layers, "WheelBack", d.backX, d.backRadius));
  AddChild(cart, Wheel(d, root, layers, "WheelFront", d.frontX, d.frontRadius));
  // The butt of a lance stays just behind the rider whatever its length.
  const P2 spearAt{d.seat.x + 1.35 + (d.lanceLength - 3.0) / 2, d.seat.y + kLanceAboveSeat};
  AddChild(cart, Spear(d, root, layers, "Spear", spearAt, d.enemy ? root + "/Seat" : ""));
  if (d.weapon == Weapon::Double && d.enemy && !d.body.empty()) {
    int front = 0;
    for (size_t i = 1; i < d.body.size(); ++i)
      if (d.body[i].x > d.body[front].x) front = int(i);
    const P2 at{d.body[front].x + d.secondLanceLength / 2 - 0.3,
                d.body[front].y + d.secondLanceRise};
    AddChild(cart,
             Spear(d, root, layers, "Spear2", at, root + "/" + BodyName(front), d.secondLanceTilt));
  }
  return Json{{"objects", Json::array({std::move(cart)})}};
}

// Evenly spaced piece centres along a polyline, the way a stroke becomes pieces.
std::vector<P2> Resample(const std::vector<P2>& line, double step) {
  // PointsAlong leaves out the start, so it is put in first; the line must have at least one
  // point. A remainder shorter than `step` is dropped: a line of length 2 at step 0.9 gives points
  // at 0, 0.9 and 1.8.
  std::vector<P2> out{line.front()};
  for (P2 p : PointsAlong(line, step)) out.push_back(p);
  return out;
}

// The body outlines of the numbered opponents, in a box of length l and height h above base y b.
std::vector<P2> Outline(int shape, double l, double h, double b, bool& closed) {
  // Unrelated to the rim builder of the same name; the arguments tell the two apart. `closed` is
  // set on each call, and closed shapes repeat their first corner at the end so that the last side
  // gets pieces too.
  const double x0 = -l / 2, x1 = l / 2;
  closed = false;
  switch (shape) {
    case 0:  // plank
      return {{x0, b + 0.2}, {x1, b + 0.2}};
    case 1:  // tub
      return {{x0, b + h}, {x0 + 0.3, b}, {x1 - 0.3, b}, {x1, b + h}};
    case 2: {  // arch
      std::vector<P2> arc;
      // Thirteen points make a half ellipse from the back (i = 0) over the top at (0, b + h) to
      // the front (i = 12).
      for (int i = 0; i <= 12; ++i) {
        const double a = 3.14159265 * i / 12;
        arc.push_back({-std::cos(a) * l / 2, b + std::sin(a) * h});
      }
      return arc;
    }
    case 3:  // triangle
      closed = true;
      // The peak stands 30% of the length from the back. For l = 5, h = 2.6 and b = 0.7 it is at
      // (-1, 3.7).
      return {{x0, b}, {x1, b}, {x0 + l * 0.3, b + h + 0.4}, {x0, b}};
    case 4:  // zigzag
      return {{x0, b}, {x0 + l / 4, b + h}, {0, b}, {x1 - l / 4, b + h}, {x1, b}};
    case 5:  // box
      closed = true;
      return {{x0, b}, {x1, b}, {x1, b + h}, {x0, b + h}, {x0, b}};
    default:  // ramp, high at the back
      return {{x0, b + h + 0.3}, {x0 + 0.4, b}, {x1, b}};
  }
}

Design Blueprint(int n) {
  struct Setup {
    double radius, seatHeight, wheelBase;
    Rgb colour;
  };
  // The seats are close enough in height that each lance meets each rider (kLanceAboveSeat).
  const Setup setups[] = {{0.55, 1.2, 1.6, {0.2, 0.55, 1.0}},
                          {0.8, 1.5, 1.8, {0.1, 0.75, 0.9}},
                          {0.4, 0.9, 1.4, {0.35, 0.4, 1.0}}};
  const Setup& s = setups[n];
  Design d;
  d.name = "PlayerCart_" + std::to_string(n);
  d.enemy = false;
  d.backRadius = d.frontRadius = s.radius;
  d.backX = -s.wheelBase;
  d.frontX = s.wheelBase;
  d.seat = {-0.4, s.seatHeight};
  d.trimColour = {1, 0.85, 0.15};
  d.riderColour = s.colour;
  // The lance reaches past the front of a drawn body (up to 4 ahead of the rider) and past the
  // other cart's, so a charge can strike a rider rather than stop nose to nose; a solid hit breaks
  // a drawn piece, so a shield drawn in front of a rider holds a few charges, not a whole fight.
  d.lanceLength = 6.0;
  d.lanceDamage = 300;
  return d;
}

// What the numbered opponents are drawn on: blueprint n with a lance a little shorter than the
// player's, so that at an even meeting the player's tip arrives first and a plain drawing that
// shields nothing still wins about half its fights.
Design OpponentBase(int n) {
  Design d = Blueprint(n);
  d.name = "OpponentBase_" + std::to_string(n);
  d.lanceLength = 5.95;
  return d;
}

// The bosses sit as low as a blueprint's rider, so lances meet them both ways, and each is the
// hardest match of its ten: a lance as long as the player's (an even meeting goes against the
// player), a guard post before the rider that takes the player's first hit, and a body, seat and
// wheels that take two or three solid hits.
Design Boss(int n) {
  Design d;
  d.name = "BossCart_" + std::to_string(n);
  d.boss = true;
  d.hpScale = 2.5;
  d.pieceSize = 0.85;
  d.lanceLength = 6.0;
  d.lanceDamage = 300;
  bool closed = false;
  double postX = 1.0;  // the guard post's distance before the rider
  switch (n) {
    case 0:  // an iron box on big wheels
      d.backRadius = d.frontRadius = 0.8;
      d.body = Resample(Outline(5, 5.2, 0.7, kFloorY + 0.85, closed), 0.9);
      d.bodyColour = {0.45, 0.47, 0.55};
      d.trimColour = {0.95, 0.35, 0.1};
      d.riderColour = {0.3, 0.3, 0.35};
      d.weapon = Weapon::Heavy;
      d.arenaId = 0;
      break;
    case 1:  // a long thorny arch
      d.backRadius = 0.8;
      d.frontRadius = 1.0;
      d.body = Resample(Outline(2, 6.0, 0.9, kFloorY + 0.75, closed), 0.9);
      d.pieceMesh = "Sphere";
      d.bodyColour = {0.15, 0.7, 0.3};
      d.trimColour = {0.95, 0.2, 0.5};
      d.riderColour = {0.2, 0.5, 0.2};
      d.weapon = Weapon::Mace;
      d.arenaId = 1;
      postX = 1.2;
      break;
    default:  // a double-lanced wedge
      d.backRadius = d.frontRadius = 0.8;
      d.body = Resample(Outline(3, 5.0, 0.5, kFloorY + 0.85, closed), 0.9);
      d.bodyColour = {0.55, 0.25, 0.85};
      d.trimColour = {1, 0.8, 0.1};
      d.riderColour = {0.4, 0.15, 0.6};
      d.weapon = Weapon::Double;
      // Level at the other cart's body: a lance tilted down ploughed under it and threw it off.
      d.secondLanceLength = 2.0;
      d.secondLanceRise = 0.6;
      d.secondLanceTilt = 0;
      d.arenaId = 0;
      break;
  }
  if (closed && d.body.size() > 3 && Dist(d.body.front(), d.body.back()) < 0.5) d.body.pop_back();
  d.closed = closed;
  double minX = 1e9, maxX = -1e9;
  P2 top{0, -1e9};
  for (const P2& p : d.body) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    if (p.x < 0.5 && p.y > top.y) top = p;
  }
  d.backX = minX + 0.5;
  d.frontX = maxX - 0.5;
  d.seat = {std::min(top.x, 0.0), top.y + d.pieceSize / 2 + 0.45};
  // The post rises from the body to above the rider's head; a lance at a trot breaks its pieces,
  // so a held lance does not stand against it.
  d.postHpScale = 1;
  for (double y = top.y + d.pieceSize; y < d.seat.y + 1.6; y += d.pieceSize * 0.95)
    d.post.push_back({d.seat.x + postX, y});
  return d;
}

// The opponents of the first, scripted matches: a low plank that leaves the rider open at the
// height of every blueprint's lance, and a lance shorter and weaker than the player's, so a plain
// first drawing wins by charging. Each later one reaches a little further and hits a little
// harder, and the last ones raise a guard post before the rider.
constexpr int kStarters = 5;

Design Starter(int n) {
  struct Setup {
    double lanceLength, lanceDamage;
    bool guard;
    Rgb colour;
  };
  const Setup setups[kStarters] = {{2.4, 30, false, {0.95, 0.6, 0.25}},
                                   {2.8, 40, false, {0.9, 0.5, 0.3}},
                                   {3.2, 50, false, {0.85, 0.45, 0.35}},
                                   {3.6, 60, true, {0.8, 0.35, 0.35}},
                                   {4.0, 80, true, {0.75, 0.3, 0.4}}};
  const Setup& s = setups[n];
  Design d;
  d.name = "StarterCart_" + std::to_string(n);
  d.bodyColour = s.colour;
  d.backX = -1.6;
  d.frontX = 1.6;
  d.backRadius = d.frontRadius = 0.55;
  // The seat of the middle blueprint: its rider spans the lance heights of all three.
  d.seat = {-0.4, 1.2};
  bool closed = false;
  d.body = Resample(Outline(0, 3.4, 0, -0.05, closed), 0.55);
  // A low guard before the rider catches a lance held low; a lance held high still passes.
  if (s.guard) d.body.push_back({0.75, 0.85});
  d.lanceLength = s.lanceLength;
  d.lanceDamage = s.lanceDamage;
  return d;
}

// The smoke a wheel throws back while it drives.
Json SmokeFx() {
  // Unlike the bursts this one loops once started. At 30 particles a second living 0.5 s, about 15
  // exist at a time, well under the cap of 60.
  Json smoke = Object("SmokeWheels");
  AddComponent(smoke, Component("ParticleSystem", {{"playOnAwake", false},
                                                   {"looping", true},
                                                   {"emissionRate", 30},
                                                   {"startLifetime", 0.5},
                                                   {"startSpeed", 2.5},
                                                   {"speedVariation", 0.4},
                                                   {"startSize", 0.35},
                                                   {"sizeVariation", 0.4},
                                                   {"gravityModifier", -0.05},
                                                   {"emitAxis", "Forward"},
                                                   {"spreadAngle", 30},
                                                   {"startColor", Colour({0.85, 0.85, 0.85}, 0.8)},
                                                   {"endColor", Colour({1, 1, 1}, 0)},
                                                   {"endSizeFactor", 2},
                                                   {"simulationSpace", "World"},
                                                   {"texture", "builtin:Circle"},
                                                   {"maxParticles", 60},
                                                   {"sortingOrder", 4}}));
  return Json{{"objects", Json::array({std::move(smoke)})}};
}

// The piece a stroke is made of: an ink-blue ball with a lighter core on the player's body
// layer. Pieces stand 0.55 to 1.0 apart, so a 0.76 ball overlaps its neighbours into one line.
// A lance that meets one at a trot breaks it: a drawn shield gives way charge by charge, and a
// lance held against it does not stand still for long.
constexpr double kDrawnPieceHp = 40;
Json DrawnPiece() {
  const std::string root = "DrawnPiece";
  Json p = Object(root);
  p["layer"] = "PlayerLayer";
  AddComponent(p, PieceComponent(root + "/Ink", kDrawnPieceHp, 15, root + "/HitPuff", nullptr,
                                 nullptr, true, root));
  AddComponent(p, Body("Kinematic", 0.3));
  AddComponent(p, Component("CircleCollider2D", {{"radius", 0.38}, {"friction", 0.4}}));
  Json ink = Mesh("Ink", "Sphere", {0.16, 0.3, 0.85}, Vec(0, 0, 0), Vec(0.76, 0.76, 0.76));
  AddChild(ink, Mesh("Core", "Sphere", {0.86, 0.9, 1}, Vec(0, 0, -0.3), Vec(0.55, 0.55, 0.55)));
  AddChild(p, std::move(ink));
  AddChild(p, Fx("HitPuff", Vec(0, 0, -0.4)));
  AddChild(p, Outline("builtin:Circle", {0, 0}, {0.9, 0.9}, {0.3, 0.3}));
  return Json{{"objects", Json::array({std::move(p)})}};
}

// The body type is left to the component's default, unlike the cart parts. The collider radius of
// 0.3 matches the face, which is 0.6 across.
Json Coin() {
  Json c = Object("Coin");
  c["layer"] = "Coin";
  AddComponent(c, Component("Coin"));
  AddComponent(c, Component("Rigidbody2D", {{"mass", 0.1}}));
  AddComponent(c, Component("CircleCollider2D", {{"radius", 0.3}, {"bounciness", 0.3}}));
  AddChild(
      c, Mesh("Face", "Cylinder", {1, 0.8, 0.1}, Vec(0, 0, 0), Vec(0.6, 0.06, 0.6), Vec(90, 0, 0)));
  AddChild(c, Mesh("Mark", "Cube", {1, 0.95, 0.55}, Vec(0, 0, -0.07), Vec(0.12, 0.3, 0.02)));
  return Json{{"objects", Json::array({std::move(c)})}};
}

// Holds just a body, a collider and a mesh; the radius of 0.22 is half the ball's width.
Json CannonBall() {
  Json b = Object("CannonBall");
  b["layer"] = "Projectile";
  AddComponent(b, Component("Rigidbody2D", {{"mass", 0.5}}));
  AddComponent(b, Component("CircleCollider2D", {{"radius", 0.22}}));
  AddChild(b, Mesh("Ball", "Sphere", {0.15, 0.15, 0.18}, Vec(0, 0, 0), Vec(0.44, 0.44, 0.44)));
  return Json{{"objects", Json::array({std::move(b)})}};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: gen_carts ASSET_DIR\n");
    return 2;
  }
  const std::filesystem::path assets = argv[1];
  const std::filesystem::path prefabs = assets / "Resources" / "Prefabs";
  bool ok = true;
  const std::filesystem::path fx = prefabs / "FX";
  ok &= WriteJson(fx / "HitPuff.json", BurstFx("HitPuff", {1, 1, 0.9}, 8, 2.5, 0.25, 0.4));
  ok &= WriteJson(fx / "HitBurst.json", BurstFx("HitBurst", {1, 0.55, 0.1}, 22, 5, 0.32, 0.55));
  ok &= WriteJson(fx / "Spark.json", BurstFx("Spark", {1, 0.95, 0.4}, 12, 4, 0.18, 0.35));
  ok &= WriteJson(fx / "FallCircleRed.json",
                  BurstFx("FallCircleRed", {0.95, 0.2, 0.2}, 30, 4, 0.35, 0.6));
  ok &= WriteJson(fx / "FallCircleBlue.json",
                  BurstFx("FallCircleBlue", {0.2, 0.45, 1}, 30, 4, 0.35, 0.6));
  ok &= WriteJson(fx / "Blood.json", BurstFx("Blood", {0.8, 0.05, 0.1}, 24, 5, 0.22, 0.7));
  ok &= WriteJson(fx / "Critical.json", BurstFx("Critical", {1, 0.85, 0.2}, 40, 6, 0.3, 0.6));
  ok &= WriteJson(fx / "SmokeWheels.json", SmokeFx());
  ok &= WriteJson(prefabs / "DrawnPiece.json", DrawnPiece());
  ok &= WriteJson(prefabs / "Coin.json", Coin());
  ok &= WriteJson(prefabs / "CannonBall.json", CannonBall());
  for (int i = 0; i < 3; ++i) {
    Design p = Blueprint(i);
    ok &= WriteJson(prefabs / "Players" / (p.name + ".json"), BuildCart(p));
    Design base = OpponentBase(i);
    ok &= WriteJson(prefabs / "Bases" / (base.name + ".json"), BuildCart(base));
    Design b = Boss(i);
    ok &= WriteJson(prefabs / "Bosses" / (b.name + ".json"), BuildCart(b));
  }
  for (int i = 0; i < kStarters; ++i) {
    Design d = Starter(i);
    ok &= WriteJson(prefabs / "Starters" / (d.name + ".json"), BuildCart(d));
  }
  ok &= WriteJson(assets / "materials" / "Enemy.json", Json{{"color", Colour({0.9, 0.2, 0.2})}});
  return ok ? 0 : 1;
}
