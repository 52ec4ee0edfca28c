#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lancers::render_backend {

// An 8-bit RGBA image in memory, rows from the TOP down (as image files store them).
// Works without a window: asset checks and text layout use it headless.
struct ImageData {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height * 4 bytes, R G B A

  ImageData() = default;
  // A width x height image filled with one colour (transparent black by default).
  ImageData(int width, int height, uint8_t r = 0, uint8_t g = 0, uint8_t b = 0, uint8_t a = 0);

  bool IsValid() const {
    return width > 0 && height > 0 && pixels.size() == size_t(width) * size_t(height) * 4;
  }
  // Pointer to the 4 bytes of pixel (x, y), y counted from the top. No bounds check.
  uint8_t* At(int x, int y) { return pixels.data() + (size_t(y) * size_t(width) + size_t(x)) * 4; }
  const uint8_t* At(int x, int y) const {
    return pixels.data() + (size_t(y) * size_t(width) + size_t(x)) * 4;
  }
};

inline ImageData::ImageData(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
    : width(w), height(h) {
  if (w <= 0 || h <= 0) {
    width = 0;
    height = 0;
    return;
  }
  pixels.resize(size_t(w) * size_t(h) * 4);
  for (size_t i = 0; i < pixels.size(); i += 4) {
    pixels[i] = r;
    pixels[i + 1] = g;
    pixels[i + 2] = b;
    pixels[i + 3] = a;
  }
}

}  // namespace lancers::render_backend
