#pragma once
#include <cstdint>

#include "platform/render/RenderContext.h"

namespace lancers {

namespace render_backend {
class Device;
}

// The RenderContext of a live device: sprites get their textures on first use and keep them.
class DeviceRenderContext : public RenderContext {
 public:
  explicit DeviceRenderContext(render_backend::Device& device);

  void SetCamera(const Camera* camera) { camera_ = camera; }

  const Camera& camera() const override { return *camera_; }
  render_backend::MeshId BuiltinMesh(render_backend::BuiltinMeshKind kind) override;
  render_backend::TextureId TextureFor(const Sprite& sprite) override;

 private:
  render_backend::Device& device_;
  const Camera* camera_ = nullptr;
  uint64_t serial_;  // unique per context, never 0
};

}  // namespace lancers
