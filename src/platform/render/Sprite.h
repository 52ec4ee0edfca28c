#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Asset.h"
#include "platform/core/MathTypes.h"
#include "platform/render_backend/GfxHandles.h"
#include "platform/render_backend/ImageData.h"

namespace lancers {

class LoadContext;

// An image for sprite renderers and screen images: a PNG under assets/ ("sprites/coin.png") or
// a built-in shape ("builtin:Square", "builtin:Circle", "builtin:Triangle",
// "builtin:RoundedSquare"). The pixels are decoded at load, so a missing or broken file is a load
// error even headless; the texture is made by the renderer when first drawn.
class Sprite : public Asset {
 public:
  static std::shared_ptr<Sprite> LoadAsset(const std::string& path, LoadContext& ctx);
  static std::shared_ptr<Sprite> FromImage(render_backend::ImageData image, float pixelsPerUnit = 100);

  const render_backend::ImageData& image() const { return image_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  // Size in world units at scale 1.
  Vector2 worldSize() const;

  // Renderer-side cache; only the render thread (the main thread) touches it. textureOwner
  // says which opening of a render device made the texture, so a device opened later does not
  // take another device's id for its own.
  mutable render_backend::TextureId texture;
  mutable uint64_t textureOwner = 0;

 private:
  render_backend::ImageData image_;
  float pixelsPerUnit_ = 100;
};

}  // namespace lancers
