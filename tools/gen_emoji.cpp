// Writes the emoji faces of the bubble over the opponent to assets/sprites/emoji/*.png:
//   build/debug/gen_emoji assets
// Every face is drawn from distance fields (discs, strokes along arcs), so a run always writes
// the same pixels.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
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

// Paints six fixed 256-pixel faces and saves each as a PNG. A face function fills a fresh canvas
// with one field per shape, negative inside the shape and positive outside, and returns the image.
// Later fills cover earlier ones, so the order of calls within a face is part of the drawing.
// Fields hold their numbers by value, so they can be built and combined as temporaries.
constexpr int kSize = 256;
constexpr double kPi = 3.14159265358979323846;

const Colour kFace{1.0, 0.82, 0.2}, kInk{0.25, 0.15, 0.1}, kMouth{0.55, 0.12, 0.12},
    kTongue{0.95, 0.4, 0.45}, kTear{0.35, 0.65, 1.0}, kWhite{1, 1, 1}, kCheek{1.0, 0.55, 0.45};

Field Ellipse(double cx, double cy, double rx, double ry) {
  return [=](double x, double y) {
    // k is 1 on the outline. Scaling by the smaller radius is exact along the short axis but low
    // along the long one: with radii 13 and 19, a point 20.9 below the centre gives 1.3, not 1.9.
    const double k = std::hypot((x - cx) / rx, (y - cy) / ry);
    return (k - 1) * std::min(rx, ry);
  };
}

double SegmentDistance(double x, double y, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay;
  // Clamping t to the segment rounds the stroke's ends. The two ends must differ, as the squared
  // length is the divisor.
  const double t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(x - (ax + t * dx), y - (ay + t * dy));
}

// A stroke of the given width along a polyline.
Field Stroke(std::vector<std::pair<double, double>> points, double width) {
  return [points = std::move(points), width](double x, double y) {
    // With fewer than two points the loop adds nothing, and this start value leaves the field
    // outside everywhere.
    double d = 1e9;
    for (size_t i = 1; i < points.size(); ++i)
      d = std::min(d, SegmentDistance(x, y, points[i - 1].first, points[i - 1].second,
                                      points[i].first, points[i].second));
    return d - width / 2;
  };
}

// Points along a circular arc; angles in degrees, 0 to the right, 90 downwards (image rows).
std::vector<std::pair<double, double>> Arc(double cx, double cy, double r, double from, double to) {
  std::vector<std::pair<double, double>> points;
  // 25 points make 24 segments, both end angles included. From 200 to 340, i = 12 gives 270, the
  // top of the circle.
  for (int i = 0; i <= 24; ++i) {
    const double a = (from + (to - from) * i / 24.0) * kPi / 180;
    points.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
  }
  return points;
}

// The lower half of a disc: an open laughing mouth.
Field HalfDisc(double cx, double cy, double r) {
  // Rows grow downwards, so cy - y is negative below the centre; the larger value is negative only
  // where both conditions hold.
  return [=](double x, double y) { return std::max(std::hypot(x - cx, y - cy) - r, cy - y); };
}

Field Intersect(Field a, Field b) {
  return [=](double x, double y) { return std::max(a(x, y), b(x, y)); };
}

constexpr double C = kSize / 2.0;

void Face(Canvas& c) {
  // The smaller disc on top leaves an 8-pixel ink rim, and 8 pixels stay free to the image's edge.
  // Both discs must precede the features, which they would cover.
  c.Fill(Disc(C, C, 120), kInk);
  c.Fill(Disc(C, C, 112), kFace);
}

void DotEyes(Canvas& c) {
  c.Fill(Ellipse(C - 40, C - 30, 13, 19), kInk);
  c.Fill(Ellipse(C + 40, C - 30, 13, 19), kInk);
}

void CrossEye(Canvas& c, double cx, double cy) {
  c.Fill(Stroke({{cx - 16, cy - 16}, {cx + 16, cy + 16}}, 10), kInk);
  c.Fill(Stroke({{cx - 16, cy + 16}, {cx + 16, cy - 16}}, 10), kInk);
}

// Closed eyes bent upwards, as when laughing hard.
void HappyEye(Canvas& c, double cx, double cy) {
  c.Fill(Stroke(Arc(cx, cy + 10, 20, 200, 340), 10), kInk);
}

// The defeated opponent: grumpy, dizzy, in tears.
ImageData Grumpy() {
  Canvas c(kSize, kSize);
  Face(c);
  DotEyes(c);
  c.Fill(Stroke({{C - 62, C - 66}, {C - 24, C - 56}}, 8), kInk);  // frowning brows
  c.Fill(Stroke({{C + 62, C - 66}, {C + 24, C - 56}}, 8), kInk);
  // The arc passes 270, its top at C + 36, while its ends hang near C + 54: a frown. Wink's arc
  // passes 90 instead and smiles.
  c.Fill(Stroke(Arc(C, C + 78, 42, 215, 325), 11), kInk);
  return c.image();
}

ImageData Dizzy() {
  Canvas c(kSize, kSize);
  Face(c);
  CrossEye(c, C - 40, C - 28);
  CrossEye(c, C + 40, C - 28);
  c.Fill(Ellipse(C, C + 45, 20, 24), kMouth);
  return c.image();
}

ImageData Crying() {
  Canvas c(kSize, kSize);
  Face(c);
  c.Fill(Stroke(Arc(C - 40, C - 40, 20, 20, 160), 10), kInk);  // shut tight
  c.Fill(Stroke(Arc(C + 40, C - 40, 20, 20, 160), 10), kInk);
  c.Fill(Disc(C - 58, C + 8, 13), kTear);
  c.Fill(Disc(C + 58, C + 8, 13), kTear);
  c.Fill(Disc(C - 60, C + 40, 10), kTear);
  c.Fill(Disc(C + 60, C + 40, 10), kTear);
  c.Fill(Stroke(Arc(C, C + 82, 40, 210, 330), 11), kInk);
  return c.image();
}

// The winning opponent: laughing, winking, sticking its tongue out.
ImageData Laughing() {
  Canvas c(kSize, kSize);
  Face(c);
  HappyEye(c, C - 40, C - 30);
  HappyEye(c, C + 40, C - 30);
  c.Fill(HalfDisc(C, C + 18, 58), kInk);
  c.Fill(HalfDisc(C, C + 24, 50), kMouth);
  // The tongue's disc reaches C + 104 but the mouth ends at C + 74, so it is cut to the mouth's
  // shape.
  c.Fill(Intersect(HalfDisc(C, C + 24, 50), Disc(C, C + 78, 26)), kTongue);
  c.Fill(Ellipse(C - 76, C + 18, 16, 10), kCheek, 0.7);
  c.Fill(Ellipse(C + 76, C + 18, 16, 10), kCheek, 0.7);
  return c.image();
}

ImageData Wink() {
  Canvas c(kSize, kSize);
  Face(c);
  c.Fill(Ellipse(C - 40, C - 30, 13, 19), kInk);
  c.Fill(Stroke({{C + 22, C - 28}, {C + 60, C - 28}}, 10), kInk);
  c.Fill(Stroke(Arc(C, C + 8, 58, 25, 155), 11), kInk);
  return c.image();
}

ImageData Tongue() {
  Canvas c(kSize, kSize);
  Face(c);
  DotEyes(c);
  c.Fill(Stroke({{C - 48, C + 38}, {C + 48, C + 38}}, 11), kInk);
  // Starts at C + 36, over the mouth line at C + 38, so it must be filled after that line.
  c.Fill(Ellipse(C + 16, C + 62, 22, 26), kTongue);
  c.Fill(Stroke({{C + 16, C + 44}, {C + 16, C + 70}}, 4), kMouth);
  c.Fill(Disc(C - 44, C - 36, 5), kWhite);  // a glint in each eye
  c.Fill(Disc(C + 36, C - 36, 5), kWhite);
  return c.image();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: gen_emoji ASSET_DIR\n");
    return 2;
  }
  const std::filesystem::path dir = std::filesystem::path(argv[1]) / "sprites" / "emoji";
  std::filesystem::create_directories(dir);
  // The names become file names, which the EmojiBubble in gen_match_scene.cpp lists too; rename
  // them in both places.
  const std::pair<const char*, ImageData (*)()> faces[] = {
      {"grumpy", Grumpy},     {"dizzy", Dizzy}, {"crying", Crying},
      {"laughing", Laughing}, {"wink", Wink},   {"tongue", Tongue}};
  bool ok = true;
  for (const auto& [name, draw] : faces) {
    std::string error;
    if (!lancers::render_backend::WritePng((dir / (std::string(name) + ".png")).string(), draw(),
                                           error)) {
      std::fprintf(stderr, "gen_emoji: %s\n", error.c_str());
      // One failed file doesn't stop the rest, but the exit code becomes 1.
      ok = false;
    }
  }
  return ok ? 0 : 1;
}
