#pragma once
#include "platform/render_backend/GfxHandles.h"
#include "platform/render/SpriteTextures.h"

namespace lancers {

class Camera;

// What a renderer may ask of the render back-end while it collects its items for one camera.
// Exists only in runs with a renderer; headless runs never build one.
class RenderContext : public SpriteTextures {
 public:
  virtual const Camera& camera() const = 0;
  virtual render_backend::MeshId BuiltinMesh(render_backend::BuiltinMeshKind kind) = 0;
};

}  // namespace lancers
