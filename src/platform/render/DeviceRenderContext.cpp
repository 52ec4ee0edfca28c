#include "platform/render/DeviceRenderContext.h"

#include "platform/gfx/Device.h"
#include "platform/render/Sprite.h"

namespace lancers {

gfx::MeshId DeviceRenderContext::BuiltinMesh(gfx::BuiltinMeshKind kind) {
  return device_.BuiltinMesh(kind);
}

gfx::TextureId DeviceRenderContext::TextureFor(const Sprite& sprite) {
  if (!sprite.texture.IsValid()) sprite.texture = device_.CreateTexture(sprite.image());
  return sprite.texture;
}

}  // namespace lancers
