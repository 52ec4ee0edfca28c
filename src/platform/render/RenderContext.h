#pragma once
#include "platform/gfx/GfxHandles.h"
#include "platform/render/SpriteTextures.h"

namespace lancers {

class Camera;

// What a renderer may ask of the render back-end while it collects its items for one camera.
// Exists only in runs with a renderer; headless runs never build one.
class RenderContext : public SpriteTextures {
 public:
  virtual const Camera& camera() const = 0;
  virtual gfx::MeshId BuiltinMesh(gfx::BuiltinMeshKind kind) = 0;
};

}  // namespace lancers
