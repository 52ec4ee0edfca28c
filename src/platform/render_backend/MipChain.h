#pragma once

#include <vector>

#include "platform/render_backend/ImageData.h"

namespace lancers::render_backend {

// The smaller mipmap levels of an image, made on the CPU: a software GL driver makes them with
// a draw of its own that stalls the frame in flight (tens of ms when a texture is first made
// mid-frame), while these cost a fraction of a millisecond. Level n is max(1, size >> n) a
// side, as GL sizes them, down to 1 x 1; each texel is the rounded mean of the 2 x 2 texels
// under it (fewer at an odd edge of a 1-wide level). Average premultiplied pixels, so that
// transparent texels add no colour. Returns levels 1..n (empty for a 1 x 1 or invalid image).
std::vector<ImageData> MipChain(const ImageData& image);

}  // namespace lancers::render_backend
