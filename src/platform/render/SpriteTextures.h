#pragma once
#include "platform/render_backend/GfxHandles.h"

namespace lancers {

class Sprite;

// Turns sprites into textures of the live render device. Exists only in runs with a renderer.
class SpriteTextures {
 public:
  virtual ~SpriteTextures() = default;
  // The texture of a sprite, uploaded on first use and kept with the sprite.
  virtual render_backend::TextureId TextureFor(const Sprite& sprite) = 0;
};

}  // namespace lancers
