#pragma once
#include <cstdint>

#include "platform/render/RenderContext.h"

namespace lancers {

namespace gfx {
class Device;
}

// The RenderContext of a live device: sprites get their textures on first use and keep them.
class DeviceRenderContext : public RenderContext {
 public:
  explicit DeviceRenderContext(gfx::Device& device);

  void SetCamera(const Camera* camera) { camera_ = camera; }

  const Camera& camera() const override { return *camera_; }
  gfx::MeshId BuiltinMesh(gfx::BuiltinMeshKind kind) override;
  gfx::TextureId TextureFor(const Sprite& sprite) override;

 private:
  gfx::Device& device_;
  const Camera* camera_ = nullptr;
  uint64_t serial_;  // unique per context, never 0
};

}  // namespace lancers
