// Writes the pointing hand of the tutorials to assets/sprites/hand.png, and the double arrow the
// drive hint sweeps it over to assets/sprites/drag_arrow.png:
//   build/debug/gen_hand assets
// The hand is drawn from distance fields (discs, round strokes, rounded boxes) with an ink
// outline, so a run always writes the same pixels. Its index fingertip sits at kTip, which the
// scene uses to put the fingertip where the hand points.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "DistanceCanvas.h"
#include "platform/render_backend/ImageData.h"
#include "platform/render_backend/PngFile.h"

namespace {

using lancers::tools::Canvas;
using lancers::tools::Colour;
using lancers::tools::Disc;
using lancers::tools::Field;

using lancers::render_backend::ImageData;

constexpr int kSize = 256;
// The index fingertip in image pixels (y down); the scene offsets the sprite by it.
constexpr double kTipX = 92, kTipY = 14;

const Colour kInk{0.12, 0.14, 0.3}, kSkin{1.0, 0.86, 0.72}, kShade{0.94, 0.74, 0.6},
    kCuff{0.25, 0.5, 0.95}, kNail{1.0, 0.95, 0.9};

// A round-ended stroke from a to b.
Field Capsule(double ax, double ay, double bx, double by, double width) {
  return [=](double x, double y) {
    const double dx = bx - ax, dy = by - ay;
    const double t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(x - (ax + t * dx), y - (ay + t * dy)) - width / 2;
  };
}

Field RoundBox(double cx, double cy, double hw, double hh, double r) {
  return [=](double x, double y) {
    const double qx = std::abs(x - cx) - hw + r, qy = std::abs(y - cy) - hh + r;
    return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - r;
  };
}

Field Union(std::initializer_list<Field> parts) {
  std::vector<Field> all(parts);
  return [all](double x, double y) {
    double d = 1e9;
    for (const Field& f : all) d = std::min(d, f(x, y));
    return d;
  };
}

Field Grown(Field f, double by) {
  return [=](double x, double y) { return f(x, y) - by; };
}

ImageData Hand() {
  const Field index = Capsule(kTipX + 2, kTipY + 24, 104, 150, 46);
  const Field curled = Union({Disc(140, 140, 25), Disc(170, 148, 24), Disc(196, 160, 22)});
  const Field palm = RoundBox(150, 182, 56, 44, 30);
  const Field thumb = Capsule(112, 196, 78, 160, 38);
  const Field cuff = RoundBox(158, 236, 52, 18, 8);
  const Field hand = Union({index, curled, palm, thumb});
  Canvas c(kSize, kSize);
  c.Fill(Grown(Union({hand, cuff}), 7), kInk);
  c.Fill(cuff, kCuff);
  c.Fill(hand, kSkin);
  // Creases between the curled fingers and the palm, and a nail on the pointing finger.
  c.Fill(Capsule(122, 164, 206, 178, 5), kShade);
  c.Fill(Capsule(155, 128, 157, 150, 4), kShade);
  c.Fill(Capsule(184, 138, 185, 158, 4), kShade);
  c.Fill(RoundBox(kTipX + 2, kTipY + 22, 12, 14, 10), kNail);
  return c.image();
}

// A left-right arrow: a bar with a chevron at each end, white with the ink outline.
ImageData DragArrow() {
  constexpr double kW = 512, kH = 128, kMid = kH / 2, kEnd = 40, kHead = 46, kLine = 22;
  const Field arrow = Union({Capsule(kEnd, kMid, kW - kEnd, kMid, kLine),
                             Capsule(kEnd, kMid, kEnd + kHead, kMid - kHead, kLine),
                             Capsule(kEnd, kMid, kEnd + kHead, kMid + kHead, kLine),
                             Capsule(kW - kEnd, kMid, kW - kEnd - kHead, kMid - kHead, kLine),
                             Capsule(kW - kEnd, kMid, kW - kEnd - kHead, kMid + kHead, kLine)});
  Canvas c(static_cast<int>(kW), static_cast<int>(kH));
  c.Fill(Grown(arrow, 6), kInk);
  c.Fill(arrow, {1, 1, 1});
  return c.image();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: gen_hand ASSET_DIR\n");
    return 2;
  }
  const std::filesystem::path dir = std::filesystem::path(argv[1]) / "sprites";
  std::filesystem::create_directories(dir);
  bool ok = true;
  for (const auto& [name, image] :
       {std::pair{"hand.png", Hand()}, {"drag_arrow.png", DragArrow()}}) {
    std::string error;
    if (!lancers::render_backend::WritePng((dir / name).string(), image, error)) {
      std::fprintf(stderr, "gen_hand: %s\n", error.c_str());
      ok = false;
    }
  }
  return ok ? 0 : 1;
}
