#pragma once

#include "platform/render_backend/GfxHandles.h"
#include "platform/render_backend/ImageData.h"

namespace lancers::render_backend {

// White shapes on transparent, with antialiased edges, size x size pixels; tint them with the
// sprite colour. Square fills the image; Circle touches its edges; Triangle points up with
// its base along the bottom edge; RoundedSquare has corners of a fifth of the size.
ImageData MakeSpriteShape(SpriteShape shape, int size = 128);

}  // namespace lancers::render_backend
