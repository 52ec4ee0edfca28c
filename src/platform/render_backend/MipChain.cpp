/*
 * Builds the smaller mip levels by halving the previous level with a 2 x 2 box filter until both
 * sides are 1.
 */
#include "platform/render_backend/MipChain.h"

#include <algorithm>
#include <utility>

namespace lancers::render_backend {
namespace {

ImageData Halve(const ImageData& src) {
  ImageData dst(std::max(1, src.width / 2), std::max(1, src.height / 2));
  // A side that is already 1 keeps its one texel instead of reading past it.
  const int stepX = src.width > 1 ? 1 : 0;
  const int stepY = src.height > 1 ? 1 : 0;
  for (int y = 0; y < dst.height; ++y) {
    for (int x = 0; x < dst.width; ++x) {
      const uint8_t* a = src.At(2 * x, 2 * y);
      const uint8_t* b = src.At(2 * x + stepX, 2 * y);
      const uint8_t* c = src.At(2 * x, 2 * y + stepY);
      const uint8_t* d = src.At(2 * x + stepX, 2 * y + stepY);
      uint8_t* out = dst.At(x, y);
      // Adding 2 rounds to nearest: 0, 0, 1, 1 gives (2 + 2) / 4 = 1. The sum is an int, so four
      // 255s fit.
      for (int i = 0; i < 4; ++i) out[i] = uint8_t((a[i] + b[i] + c[i] + d[i] + 2) / 4);
    }
  }
  return dst;
}

}  // namespace

std::vector<ImageData> MipChain(const ImageData& image) {
  std::vector<ImageData> levels;
  if (!image.IsValid()) return levels;
  // A 5 x 2 image gives 2 x 1, then 1 x 1. last is set anew after each push_back, because a
  // growing vector may move its elements.
  for (const ImageData* last = &image; last->width > 1 || last->height > 1; last = &levels.back()) {
    ImageData next = Halve(*last);
    levels.push_back(std::move(next));
  }
  return levels;
}

}  // namespace lancers::render_backend
