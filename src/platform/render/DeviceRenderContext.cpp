/*
 * Serves meshes and sprite textures from one device, storing each texture in the sprite itself
 * beside the serial of the context that made it.
 */
#include "platform/render/DeviceRenderContext.h"

#include "platform/render_backend/Device.h"
#include "platform/render/Sprite.h"

namespace lancers {

namespace {
uint64_t nextSerial = 1;  // main thread only
}

DeviceRenderContext::DeviceRenderContext(render_backend::Device& device)
    : device_(device), serial_(nextSerial++) {}

render_backend::MeshId DeviceRenderContext::BuiltinMesh(render_backend::BuiltinMeshKind kind) {
  return device_.BuiltinMesh(kind);
}

render_backend::TextureId DeviceRenderContext::TextureFor(const Sprite& sprite) {
  // A texture made by another context carries another serial, so it is replaced here; two contexts
  // taking turns on one sprite would create it again at every turn.
  if (sprite.textureOwner != serial_ || !sprite.texture.IsValid()) {
    sprite.texture = device_.CreateTexture(sprite.image());
    sprite.textureOwner = serial_;
  }
  return sprite.texture;
}

}  // namespace lancers
