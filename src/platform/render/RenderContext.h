#pragma once
#include <glm/mat4x4.hpp>

#include "platform/gfx/GfxHandles.h"

namespace lancers {

class Camera;
class Sprite;

// What a renderer may ask of the render back-end while it collects its items for one camera.
// Exists only in runs with a renderer; headless runs never build one.
class RenderContext {
 public:
  virtual ~RenderContext() = default;
  virtual const Camera& camera() const = 0;
  virtual gfx::MeshId BuiltinMesh(gfx::BuiltinMeshKind kind) = 0;
  // The texture of a sprite, uploaded on first use and kept with the sprite.
  virtual gfx::TextureId TextureFor(const Sprite& sprite) = 0;
};

}  // namespace lancers
