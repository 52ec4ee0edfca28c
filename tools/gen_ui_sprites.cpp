// Writes the screen sprites to assets/sprites/ui/*.png and the rank badges to
// assets/sprites/ui/ranks/rank_{bucket}.png:
//   build/debug/gen_ui_sprites assets
// Every shape is a signed distance field sampled at pixel centres with a one-pixel soft edge, so a
// run always writes the same pixels. The white sprites are tinted by their Image colour; the coin
// and the badges carry their own colours.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "DistanceCanvas.h"
#include "platform/render_backend/ImageData.h"
#include "platform/render_backend/PngFile.h"

namespace {

using lancers::tools::Canvas;
using lancers::tools::Colour;
using lancers::tools::Disc;
using lancers::tools::Field;

using lancers::render_backend::ImageData;

constexpr double kPi = 3.14159265358979323846;
constexpr int kRankBuckets = 32;

Colour Shade(Colour c, double k) {
  auto f = [k](double v) { return k < 1 ? v * k : v + (1 - v) * (k - 1); };
  return {f(c.r), f(c.g), f(c.b)};
}

Colour Hsv(double h, double s, double v) {
  h = h - std::floor(h);
  const double i = std::floor(h * 6), f = h * 6 - i;
  const double p = v * (1 - s), q = v * (1 - f * s), t = v * (1 - (1 - f) * s);
  switch (static_cast<int>(i) % 6) {
    case 0:
      return {v, t, p};
    case 1:
      return {q, v, p};
    case 2:
      return {p, v, t};
    case 3:
      return {p, q, v};
    case 4:
      return {t, p, v};
    default:
      return {v, p, q};
  }
}

const Colour kWhite{1, 1, 1}, kInk{0.12, 0.12, 0.2}, kGold{1, 0.8, 0.15},
    kGoldDeep{0.85, 0.55, 0.05}, kGoldLight{1, 0.93, 0.55};

using Points = std::vector<std::pair<double, double>>;

Field RoundedRect(double x0, double y0, double x1, double y1, double radius) {
  return [=](double x, double y) {
    const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    const double hx = (x1 - x0) / 2 - radius, hy = (y1 - y0) / 2 - radius;
    const double qx = std::abs(x - cx) - hx, qy = std::abs(y - cy) - hy;
    return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) -
           radius;
  };
}

double SegmentDistance(double x, double y, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay;
  const double t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(x - (ax + t * dx), y - (ay + t * dy));
}

// A closed polygon, inside by the even-odd rule.
Field Polygon(Points p) {
  return [p = std::move(p)](double x, double y) {
    double d = 1e9;
    bool inside = false;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
      d = std::min(d, SegmentDistance(x, y, p[j].first, p[j].second, p[i].first, p[i].second));
      if ((p[i].second > y) != (p[j].second > y) &&
          x < (p[j].first - p[i].first) * (y - p[i].second) / (p[j].second - p[i].second) +
                  p[i].first)
        inside = !inside;
    }
    return inside ? -d : d;
  };
}

// A stroke of the given width along an open polyline.
Field Stroke(Points p, double width) {
  return [p = std::move(p), width](double x, double y) {
    double d = 1e9;
    for (size_t i = 1; i < p.size(); ++i)
      d = std::min(d,
                   SegmentDistance(x, y, p[i - 1].first, p[i - 1].second, p[i].first, p[i].second));
    return d - width / 2;
  };
}

// Angles in degrees, 0 to the right, 90 downwards (image rows).
Points Arc(double cx, double cy, double r, double from, double to, int steps = 32) {
  Points p;
  for (int i = 0; i <= steps; ++i) {
    const double a = (from + (to - from) * i / steps) * kPi / 180;
    p.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
  }
  return p;
}

// A star or a regular polygon (inner == outer) with its first point straight up.
Points Star(double cx, double cy, int points, double outer, double inner, double turn = 0) {
  Points p;
  const int n = inner == outer ? points : points * 2;
  for (int i = 0; i < n; ++i) {
    const double r = (inner == outer || i % 2 == 0) ? outer : inner;
    const double a = -kPi / 2 + turn * kPi / 180 + 2 * kPi * i / n;
    p.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
  }
  return p;
}

Field Union(Field a, Field b) {
  return [=](double x, double y) { return std::min(a(x, y), b(x, y)); };
}

Field Subtract(Field a, Field b) {
  return [=](double x, double y) { return std::max(a(x, y), -b(x, y)); };
}

Field Grow(Field a, double by) {
  return [=](double x, double y) { return a(x, y) - by; };
}

// ---- Frames (sliced: the corners keep their size, the middle stretches) -----------------------

// 96 px with 32 px corners; the scene slices it 36 px in from each side.
ImageData Rounded() {
  Canvas c(96, 96);
  c.Fill(RoundedRect(2, 2, 94, 94, 30), kWhite);
  return c.image();
}

// A button face with a darker lip along its lower edge, so it reads as something to press.
ImageData ButtonFace() {
  Canvas c(96, 96);
  c.Fill(RoundedRect(2, 8, 94, 94, 30), Shade(kWhite, 0.72));
  c.Fill(RoundedRect(2, 2, 94, 86, 30), kWhite);
  c.Fill(RoundedRect(14, 8, 82, 30, 11), kWhite, 0.25);  // a soft shine along the top
  return c.image();
}

ImageData Circle() {
  Canvas c(128, 128);
  c.Fill(Disc(64, 64, 62), kWhite);
  return c.image();
}

// ---- Icons (128 px) --------------------------------------------------------------------------

constexpr double M = 64;

ImageData Coin() {
  Canvas c(128, 128);
  c.Fill(Disc(M, M + 3, 60), kGoldDeep);
  c.Fill(Disc(M, M, 58), kGold);
  c.Fill(Disc(M, M, 44), kGoldDeep);
  c.Fill(Disc(M, M + 2, 42), kGold);
  c.Fill(Polygon(Star(M, M + 2, 5, 30, 13)), kGoldLight);
  c.Fill(Stroke(Arc(M, M, 51, 200, 250), 5), kGoldLight, 0.8);  // the rim's glint
  return c.image();
}

ImageData Gear() {
  Canvas c(128, 128);
  constexpr int kTeeth = 8;
  Field gear = Disc(M, M, 46);
  for (int k = 0; k < kTeeth; ++k) {
    Points tooth;
    const std::pair<double, double> corners[] = {{0.1, 40}, {0.28, 60}, {0.72, 60}, {0.9, 40}};
    for (const auto& [f, r] : corners) {
      const double a = 2 * kPi * (k + f) / kTeeth;
      tooth.emplace_back(M + r * std::cos(a), M + r * std::sin(a));
    }
    gear = Union(gear, Polygon(tooth));
  }
  c.Fill(Subtract(gear, Disc(M, M, 19)), kWhite);
  return c.image();
}

Field Speaker() {
  return Polygon({{14, 46}, {38, 46}, {66, 20}, {66, 108}, {38, 82}, {14, 82}});
}

ImageData SoundOn() {
  Canvas c(128, 128);
  c.Fill(Grow(Speaker(), 2), kWhite);
  c.Fill(Stroke(Arc(70, M, 20, -50, 50), 9), kWhite);
  c.Fill(Stroke(Arc(70, M, 40, -50, 50), 9), kWhite);
  return c.image();
}

ImageData SoundOff() {
  Canvas c(128, 128);
  c.Fill(Grow(Speaker(), 2), kWhite);
  c.Fill(Stroke({{82, 44}, {116, 84}}, 10), kWhite);
  c.Fill(Stroke({{82, 84}, {116, 44}}, 10), kWhite);
  return c.image();
}

// A camera with a play mark: "watch a video for this".
ImageData Video() {
  Canvas c(128, 128);
  const Field body = RoundedRect(6, 30, 88, 98, 14);
  const Field lens = Polygon({{92, 56}, {122, 36}, {122, 92}, {92, 72}});
  c.Fill(Union(Subtract(body, Polygon({{36, 46}, {36, 82}, {64, 64}})), lens), kWhite);
  return c.image();
}

ImageData Retry() {
  Canvas c(128, 128);
  c.Fill(Stroke(Arc(M, M + 4, 40, -50, 235, 48), 15), kWhite);
  // The arrow head at the arc's open end, pointing on round the turn into the gap.
  const double a = -50 * kPi / 180, ex = M + 40 * std::cos(a), ey = M + 4 + 40 * std::sin(a);
  const double dx = std::sin(a), dy = -std::cos(a), nx = std::cos(a), ny = std::sin(a);
  c.Fill(Polygon({{ex + dx * 24, ey + dy * 24},
                  {ex + nx * 22 - dx * 4, ey + ny * 22 - dy * 4},
                  {ex - nx * 22 - dx * 4, ey - ny * 22 - dy * 4}}),
         kWhite);
  return c.image();
}

// ---- Rank badges -----------------------------------------------------------------------------

// Four shapes, one per eight buckets: a shield, a medal, a spiked crest and a crown, each drawn
// in a colour of its own bucket, with one to four stars, and a gilded rim on the upper half of
// each tier's buckets. So no two buckets share a badge, and the higher ranks look grander.
Field TierShape(int tier) {
  switch (tier) {
    case 0:
      return Polygon({{18, 14},
                      {110, 14},
                      {110, 62},
                      {102, 88},
                      {84, 106},
                      {64, 118},
                      {44, 106},
                      {26, 88},
                      {18, 62}});
    case 1:
      return Polygon(Star(M, M, 6, 60, 60, 30));
    case 2:
      return Polygon(Star(M, M, 8, 62, 46, 0));
    default:
      return Polygon({{10, 30}, {38, 56}, {64, 12}, {90, 56}, {118, 30}, {108, 112}, {20, 112}});
  }
}

Colour RankColour(int bucket) {
  return Hsv(0.08 + bucket / 340.0, 0.75, 1.0);
}

ImageData RankBadge(int index) {
  Canvas c(128, 128);
  const int tier = index / 8, stars = 1 + index % 4;
  const bool gilded = index % 8 >= 4;
  const Colour colour = RankColour(index * 10);
  const Field shape = TierShape(tier);
  c.Fill(shape, kInk);
  if (gilded) {
    c.Fill(Grow(shape, -4), kGold);
    c.Fill(Grow(shape, -11), kGoldDeep);
    c.Fill(Grow(shape, -13), colour);
  } else {
    c.Fill(Grow(shape, -5), colour);
  }
  c.Fill(Grow(shape, gilded ? -20 : -15), Shade(colour, 1.35));
  const double cy = tier == 3 ? 82 : tier == 0 ? 60 : 64;
  Points at;
  double r = 20;
  if (stars == 1) {
    at = {{M, cy}};
  } else if (stars == 2) {
    r = 15, at = {{M - 16, cy}, {M + 16, cy}};
  } else if (stars == 3) {
    r = 12, at = {{M - 24, cy + 4}, {M, cy - 6}, {M + 24, cy + 4}};
  } else {
    r = 11, at = {{M - 13, cy - 12}, {M + 13, cy - 12}, {M - 13, cy + 12}, {M + 13, cy + 12}};
  }
  for (const auto& [x, y] : at) {
    c.Fill(Polygon(Star(x, y, 5, r + 3.5, (r + 3.5) * 0.47)), kInk);
    c.Fill(Polygon(Star(x, y, 5, r, r * 0.47)), kWhite);
  }
  return c.image();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: gen_ui_sprites ASSET_DIR\n");
    return 2;
  }
  const std::filesystem::path dir = std::filesystem::path(argv[1]) / "sprites" / "ui";
  std::filesystem::create_directories(dir / "ranks");
  std::vector<std::pair<std::string, ImageData>> out;
  out.emplace_back("rounded", Rounded());
  out.emplace_back("button", ButtonFace());
  out.emplace_back("circle", Circle());
  out.emplace_back("coin", Coin());
  out.emplace_back("settings", Gear());
  out.emplace_back("sound_on", SoundOn());
  out.emplace_back("sound_off", SoundOff());
  out.emplace_back("video", Video());
  out.emplace_back("retry", Retry());
  for (int b = 0; b < kRankBuckets; ++b)
    out.emplace_back("ranks/rank_" + std::to_string(b * 10), RankBadge(b));
  bool ok = true;
  for (const auto& [name, image] : out) {
    std::string error;
    if (!lancers::render_backend::WritePng((dir / (name + ".png")).string(), image, error)) {
      std::fprintf(stderr, "gen_ui_sprites: %s\n", error.c_str());
      ok = false;
    }
  }
  return ok ? 0 : 1;
}
