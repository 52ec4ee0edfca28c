#include "platform/render/DeviceRenderContext.h"

#include "platform/gfx/Device.h"
#include "platform/render/Sprite.h"

namespace lancers {

namespace {
uint64_t nextSerial = 1;  // main thread only
}

DeviceRenderContext::DeviceRenderContext(gfx::Device& device)
    : device_(device), serial_(nextSerial++) {}

gfx::MeshId DeviceRenderContext::BuiltinMesh(gfx::BuiltinMeshKind kind) {
  return device_.BuiltinMesh(kind);
}

gfx::TextureId DeviceRenderContext::TextureFor(const Sprite& sprite) {
  if (sprite.textureOwner != serial_ || !sprite.texture.IsValid()) {
    sprite.texture = device_.CreateTexture(sprite.image());
    sprite.textureOwner = serial_;
  }
  return sprite.texture;
}

}  // namespace lancers
