// Writes the stroke library of the numbered opponents, assets/authoring/strokes.json, from which
// `lancers author` draws them, and the plain shapes a new player draws,
// assets/authoring/plain-shapes.json, which `lancers sim --plain` plays. It reads where each
// blueprint's seat and wheels are, so every shape reaches them. Deterministic: every run writes
// the same files.
//   build/debug/gen_strokes assets
// then scripts/author-opponents (or `lancers author` by hand, see docs/authoring.md).
#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "ContentJson.h"

namespace {

using namespace content;

constexpr int kOpponents = 234;
constexpr double kPi = 3.14159265358979;
// What the drawing asks of a cart, in world units: how far a drawn piece may be from the seat
// and (beyond a wheel's scale) from a wheel to hold it, and the spacing of drawn pieces.
constexpr double kSeatReach = 1.6;
constexpr double kWheelReachExtra = 0.7;
constexpr double kPieceStep = 0.75;
// Ink at level 1 and per level above it.
constexpr double kInkStart = 20, kInkStep = 2;

using Stroke = std::vector<P2>;

struct Wheel {
  P2 at;
  double scale;
};

struct Blueprint {
  std::string path;
  std::string opponentPath;  // the same cart with the opponents' lance, which they are drawn on
  P2 seat;
  std::vector<Wheel> wheels;
};

// The local position of the object a reference path names, below the template root.
const Json* FindChild(const Json& root, const std::string& path) {
  const std::string prefix = root["name"].get<std::string>() + "/";
  if (path.rfind(prefix, 0) != 0) return nullptr;
  std::string rest = path.substr(prefix.size());
  const Json* at = &root;
  while (!rest.empty()) {
    const size_t slash = rest.find('/');
    const std::string name = rest.substr(0, slash);
    rest = slash == std::string::npos ? "" : rest.substr(slash + 1);
    const Json* next = nullptr;
    if (!at->contains("children")) return nullptr;
    for (const Json& child : at->at("children"))
      if (child.value("name", "") == name) next = &child;
    if (!next) return nullptr;
    at = next;
  }
  return at;
}

P2 PositionOf(const Json& object) {
  const Json p = object.value("position", Json::array({0, 0, 0}));
  return {p[0].get<double>(), p[1].get<double>()};
}

std::string RefPath(const Json& ref) {
  return ref.is_string() ? ref.get<std::string>() : ref.value("object", "");
}

bool ReadBlueprint(const std::filesystem::path& assets, const std::string& path, Blueprint& out) {
  std::ifstream in(assets / "Resources" / (path + ".json"));
  const Json doc = Json::parse(in, nullptr, false);
  if (doc.is_discarded()) return false;
  const Json& root = doc["objects"][0];
  for (const Json& c : root["components"]) {
    if (c["type"] != "Cart") continue;
    const Json* seat = FindChild(root, RefPath(c["seat"]));
    if (!seat) return false;
    out.path = path;
    out.seat = PositionOf(*seat);
    for (const Json& w : c["wheels"]) {
      const Json* wheel = FindChild(root, RefPath(w));
      if (!wheel) return false;
      const Json s = wheel->value("scale", Json::array({1, 1, 1}));
      out.wheels.push_back({PositionOf(*wheel), s[0].get<double>()});
    }
    return !out.wheels.empty();
  }
  return false;
}

double Length(const Stroke& s) {
  double l = 0;
  for (size_t i = 1; i < s.size(); ++i) l += Dist(s[i - 1], s[i]);
  return l;
}

// Roughly where the drawing lays pieces: one every kPieceStep of line after the start.
std::vector<P2> PiecesOf(const Stroke& s) {
  return PointsAlong(s, kPieceStep);
}

struct Design {
  std::string shape;
  std::vector<Stroke> strokes;
};

// The deck every shape stands on: from over the back wheel to over the front wheel, low enough
// for both wheels to hold it and high enough under the seat for the seat to sit on it.
struct Frame {
  double back, front;  // x over the back and front wheels
  double deck;         // deck height
  double wheelY;       // wheel centres' height
  P2 seat;
};

Frame FrameOf(const Blueprint& b) {
  Frame f;
  f.back = b.wheels.front().at.x;
  f.front = b.wheels.back().at.x;
  for (const Wheel& w : b.wheels) {
    f.back = std::min(f.back, w.at.x);
    f.front = std::max(f.front, w.at.x);
  }
  f.wheelY = b.wheels.front().at.y;
  f.seat = b.seat;
  f.deck = std::max(f.wheelY + 0.5, b.seat.y - 1.0);
  return f;
}

Stroke Arc(P2 centre, double radius, double from, double to, int steps) {
  Stroke s;
  for (int i = 0; i <= steps; ++i) {
    const double a = from + (to - from) * i / steps;
    s.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
  }
  return s;
}

Design Sledge(const Frame& f, Rng& rng) {
  const double lift = rng.Range(0.6, 1.3);
  const double nose = rng.Range(0.6, 1.1);
  Stroke deck{{f.back - rng.Range(0.2, 0.6), f.deck + rng.Range(0, 0.3)},
              {f.front, f.deck},
              {f.front + nose, f.deck + lift * 0.5},
              {f.front + nose + 0.3, f.deck + lift}};
  Design d{"low sledge", {deck}};
  if (rng.Unit() < 0.5)  // a back rail
    d.strokes.push_back({{f.back + 0.2, f.deck}, {f.back - 0.3, f.deck + rng.Range(0.8, 1.3)}});
  return d;
}

Design Tower(const Frame& f, Rng& rng) {
  const double height = rng.Range(2.6, 4.4);
  const double x = f.back + rng.Range(0.1, 0.5);
  const double width = rng.Range(0.7, 1.1);
  Design d{"tall tower", {{{f.back - 0.3, f.deck}, {f.front + 0.3, f.deck}}}};
  d.strokes.push_back({{x, f.deck},
                       {x, f.deck + height},
                       {x - width, f.deck + height},
                       {x - width, f.deck + height * rng.Range(0.3, 0.6)}});
  if (rng.Unit() < 0.5)  // a flag on top
    d.strokes.push_back({{x - width * 0.5, f.deck + height},
                         {x - width * 0.5, f.deck + height + 0.9},
                         {x + 0.4, f.deck + height + 0.6}});
  return d;
}

Design Loop(const Frame& f, Rng& rng) {
  const double r = rng.Range(0.8, 1.3);
  Design d{"loop", {{{f.back - 0.2, f.deck}, {f.front + 0.4, f.deck}}}};
  // A ring standing on the deck, in front of the rider or behind, drawn round to its start.
  const bool front = rng.Unit() < 0.6;
  // Clear of the rider either way.
  const double x = front ? std::max(f.front - r * 0.4, f.seat.x + 0.7 + r)
                         : std::min(f.back + r * 0.2, f.seat.x - 0.6 - r);
  const P2 c{x, f.deck + r + 0.1};
  d.strokes.push_back(Arc(c, r, -kPi / 2, -kPi / 2 + 2 * kPi * 0.97, 16));
  if (rng.Unit() < 0.4)  // a second, smaller ring
    d.strokes.push_back(Arc({c.x + (front ? -1 : 1) * (r + 0.6), f.deck + 0.7}, 0.6, -kPi / 2,
                            -kPi / 2 + 2 * kPi * 0.95, 10));
  return d;
}

Design Ladder(const Frame& f, Rng& rng) {
  const double h = rng.Range(0.9, 1.4);
  const double x0 = f.seat.x + rng.Range(0.6, 0.9), x1 = f.front + rng.Range(0.4, 0.9);
  Design d{"ladder", {{{f.back - 0.3, f.deck}, {x1, f.deck}}}};
  d.strokes.push_back({{x0, f.deck + h}, {x1, f.deck + h}});
  const int rungs = 2 + rng.Int(3);
  for (int i = 0; i < rungs; ++i) {
    const double x = x0 + (x1 - x0) * (i + 0.5) / rungs;
    d.strokes.push_back({{x, f.deck - 0.1}, {x, f.deck + h + 0.1}});
  }
  return d;
}

Design Crossed(const Frame& f, Rng& rng) {
  const double h = rng.Range(1.0, 1.6);
  const bool front = rng.Unit() < 0.5;
  const double x0 = front ? f.seat.x + 0.7 : f.back - 0.4;
  const double x1 = front ? f.front + 0.6 : f.seat.x - 0.5;
  Design d{"crossed frame", {{{f.back - 0.2, f.deck}, {f.front + 0.2, f.deck}}}};
  d.strokes.push_back({{x0, f.deck}, {x0, f.deck + h}, {x1, f.deck + h}, {x1, f.deck}});
  d.strokes.push_back({{x0, f.deck}, {x1, f.deck + h}});
  d.strokes.push_back({{x0, f.deck + h}, {x1, f.deck}});
  return d;
}

Design ZigZag(const Frame& f, Rng& rng) {
  const double a = rng.Range(0.3, 0.55);
  const int teeth = 3 + rng.Int(4);
  Stroke s;
  const double x0 = f.back - 0.3, x1 = f.front + 0.4;
  for (int i = 0; i <= teeth * 2; ++i)
    s.push_back({x0 + (x1 - x0) * i / (teeth * 2), f.deck + (i % 2 ? a : -a * 0.4)});
  Design d{"zig-zag", {s}};
  if (rng.Unit() < 0.5) {  // a second, higher row
    Stroke t;
    const double y = f.deck + a + rng.Range(0.6, 1.0);
    const double u0 = f.seat.x + 0.6;
    for (int i = 0; i <= 4; ++i) t.push_back({u0 + (x1 - u0) * i / 4, y + (i % 2 ? 0.4 : 0)});
    t.insert(t.begin(), {u0, f.deck + a});
    d.strokes.push_back(t);
  }
  return d;
}

Design Wedge(const Frame& f, Rng& rng) {
  const double h = rng.Range(1.0, 1.8);
  const double x0 = f.seat.x + rng.Range(0.5, 0.8), x1 = f.front + rng.Range(0.8, 1.4);
  Design d{"wedge", {{{f.back - 0.3, f.deck}, {f.front, f.deck}}}};
  // A closed ram in front of the rider, drawn back to where it began.
  d.strokes.push_back({{x0, f.deck}, {x1, f.deck}, {x0, f.deck + h}, {x0, f.deck + 0.2}});
  return d;
}

// Every piece of every stroke weld to something, and the seat and each wheel have a piece in
// reach, with a margin for where the pieces really fall.
bool Reaches(const Design& d, const Blueprint& b) {
  std::vector<P2> all;
  for (const Stroke& s : d.strokes) {
    const std::vector<P2> pieces = PiecesOf(s);
    if (pieces.empty()) return false;
    if (!all.empty()) {
      double nearest = 1e9;
      for (const P2& p : pieces)
        for (const P2& q : all) nearest = std::min(nearest, Dist(p, q));
      if (nearest > kSeatReach - 0.4) return false;
    }
    all.insert(all.end(), pieces.begin(), pieces.end());
  }
  auto nearestTo = [&](P2 at) {
    double best = 1e9;
    for (const P2& p : all) best = std::min(best, Dist(p, at));
    return best;
  };
  if (nearestTo(b.seat) > kSeatReach - 0.25) return false;
  for (const Wheel& w : b.wheels)
    if (nearestTo(w.at) > w.scale + kWheelReachExtra - 0.25) return false;
  return true;
}

// How low a plain stroke runs: just over the wheels, or as low as still holds the seat.
double LowLine(const Frame& f) {
  return std::max(f.wheelY + 0.35, f.seat.y - kSeatReach + 0.3);
}

// What a new player draws first: one plain stroke across the cart, no shield planned.
Design LowBar(const Frame& f) {
  const double y = LowLine(f);
  return {"low bar", {{{f.back - 0.5, y}, {f.front + 0.6, y}}}};
}

// A bar as high as the wheels still hold it, under the rider's seat.
Design HighBar(const Frame& f, const Blueprint& b) {
  double reach = 1e9;
  for (const Wheel& w : b.wheels) reach = std::min(reach, w.scale + kWheelReachExtra);
  const double y = std::min(f.seat.y - 0.45, f.wheelY + reach - 0.45);
  return {"high bar", {{{f.back - 0.5, y}, {f.front + 0.6, y}}}};
}

// A triangle along the cart with its point toward the opponent, drawn back to where it began.
Design PlainWedge(const Frame& f) {
  const double y = LowLine(f);
  return {
      "wedge",
      {{{f.back - 0.4, y + 1.5}, {f.back - 0.4, y}, {f.front + 1.0, y}, {f.back - 0.2, y + 1.5}}}};
}

// A ring round the middle of the cart, above the wheels.
Design PlainLoop(const Frame& f) {
  constexpr double r = 1.3;
  const P2 c{(f.back + f.front) / 2, f.wheelY + 0.1 + r};
  return {"loop", {Arc(c, r, -kPi / 2, -kPi / 2 + 2 * kPi * 0.97, 18)}};
}

Design PlainZigZag(const Frame& f) {
  const double x0 = f.back - 0.4, x1 = f.front + 0.6, y = LowLine(f);
  constexpr int kTeeth = 3;
  Stroke s;
  for (int i = 0; i <= kTeeth * 2; ++i)
    s.push_back({x0 + (x1 - x0) * i / (kTeeth * 2), y + (i % 2 ? 0.7 : 0)});
  return {"zig-zag", {s}};
}

Json StrokeJson(const Stroke& s) {
  Json out = Json::array();
  for (const P2& p : s) out.push_back(Vec(p.x, p.y));
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: gen_strokes ASSET_DIR\n");
    return 2;
  }
  const std::filesystem::path assets = argv[1];
  std::vector<Blueprint> blueprints;
  for (int i = 0; i < 3; ++i) {
    Blueprint b;
    const std::string path = "Prefabs/Players/PlayerCart_" + std::to_string(i);
    if (!ReadBlueprint(assets, path, b)) {
      std::fprintf(stderr, "gen_strokes: cannot read the seat and wheels of %s\n", path.c_str());
      return 1;
    }
    b.opponentPath = "Prefabs/Bases/OpponentBase_" + std::to_string(i);
    blueprints.push_back(b);
  }
  using Maker = Design (*)(const Frame&, Rng&);
  const Maker makers[] = {Sledge, Tower, Loop, Ladder, Crossed, ZigZag, Wedge};
  constexpr int kShapes = sizeof(makers) / sizeof(makers[0]);

  Json carts = Json::array();
  for (int n = 0; n < kOpponents; ++n) {
    const Blueprint& b = blueprints[(n / kShapes) % blueprints.size()];
    const Frame frame = FrameOf(b);
    Rng rng(0xa11ce000ull + static_cast<uint64_t>(n));
    Design d;
    // A draw that misses a part is drawn again with other numbers; the shape stays.
    for (int attempt = 0; attempt < 50; ++attempt) {
      d = makers[n % kShapes](frame, rng);
      if (Reaches(d, b)) break;
      if (attempt == 49) {
        std::fprintf(stderr, "gen_strokes: no %s reaches the parts of %s\n", d.shape.c_str(),
                     b.path.c_str());
        return 1;
      }
    }
    double ink = 0;
    for (const Stroke& s : d.strokes) ink += Length(s);
    const int level =
        std::max(1, static_cast<int>(std::ceil((ink + 1 - kInkStart) / kInkStep)) + 1);
    Json strokes = Json::array();
    for (const Stroke& s : d.strokes) strokes.push_back(StrokeJson(s));
    Json entry = {{"name", "EnemyCart_" + std::to_string(n)}, {"shape", d.shape}};
    entry["blueprint"] = b.opponentPath;
    if (level > 1) entry["inkLevel"] = level;
    entry["strokes"] = strokes;
    carts.push_back(entry);
  }
  Json library = Json::object();
  library["carts"] = carts;
  if (!WriteJson(assets / "authoring" / "strokes.json", library)) return 1;

  // The plain shapes, each on every blueprint, at the first ink level.
  Json plain = Json::array();
  for (size_t i = 0; i < blueprints.size(); ++i) {
    const Blueprint& b = blueprints[i];
    const Frame frame = FrameOf(b);
    const std::pair<const char*, Design> shapes[] = {{"LowBar", LowBar(frame)},
                                                     {"HighBar", HighBar(frame, b)},
                                                     {"Wedge", PlainWedge(frame)},
                                                     {"Loop", PlainLoop(frame)},
                                                     {"ZigZag", PlainZigZag(frame)}};
    for (const auto& [name, d] : shapes) {
      double ink = 0;
      for (const Stroke& s : d.strokes) ink += Length(s);
      if (!Reaches(d, b) || ink > kInkStart) {
        std::fprintf(stderr, "gen_strokes: the plain %s does not hold the parts of %s in %g ink\n",
                     d.shape.c_str(), b.path.c_str(), kInkStart);
        return 1;
      }
      Json strokes = Json::array();
      for (const Stroke& s : d.strokes) strokes.push_back(StrokeJson(s));
      plain.push_back({{"name", std::string("Plain") + name + "_" + std::to_string(i)},
                       {"shape", d.shape},
                       {"blueprint", b.path},
                       {"strokes", strokes}});
    }
  }
  Json plainLibrary = Json::object();
  plainLibrary["carts"] = plain;
  return WriteJson(assets / "authoring" / "plain-shapes.json", plainLibrary) ? 0 : 1;
}
