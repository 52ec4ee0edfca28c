#pragma once
// Antialiased painting from signed distance fields, shared by the sprite tools: the same
// arithmetic everywhere, so each tool writes the same pixels on every run.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "platform/render_backend/ImageData.h"

namespace lancers::tools {

struct Colour {
  double r, g, b;
};

// Signed distance from a point to a shape, in pixels; negative inside.
using Field = std::function<double(double x, double y)>;

inline Field Disc(double cx, double cy, double r) {
  return [=](double x, double y) { return std::hypot(x - cx, y - cy) - r; };
}

class Canvas {
 public:
  Canvas(int width, int height) : image_(width, height) {}
  // Paints a shape over what is there, with a one-pixel soft edge.
  void Fill(const Field& shape, Colour c, double alpha = 1) {
    for (int y = 0; y < image_.height; ++y)
      for (int x = 0; x < image_.width; ++x) {
        const double cover = std::clamp(0.5 - shape(x + 0.5, y + 0.5), 0.0, 1.0) * alpha;
        if (cover <= 0) continue;
        uint8_t* p = image_.At(x, y);
        const double a0 = p[3] / 255.0, a = cover + a0 * (1 - cover);
        auto mix = [&](uint8_t old, double v) {
          const double o = old / 255.0;
          return static_cast<uint8_t>(std::lround((v * cover + o * a0 * (1 - cover)) / a * 255));
        };
        p[0] = mix(p[0], c.r);
        p[1] = mix(p[1], c.g);
        p[2] = mix(p[2], c.b);
        p[3] = static_cast<uint8_t>(std::lround(a * 255));
      }
  }
  const render_backend::ImageData& image() const { return image_; }

 private:
  render_backend::ImageData image_;
};

}  // namespace lancers::tools
