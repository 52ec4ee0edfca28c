#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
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
// "builtin:RoundedSquare"). Loading reads the file's header, so a missing file or one that is
// not a sound PNG is a load error even headless; the pixels are decoded when a renderer first
// asks for them to make its texture, so a headless run never decodes them.
class Sprite : public Asset {
 public:
  static std::shared_ptr<Sprite> LoadAsset(const std::string& path, LoadContext& ctx);
  static std::shared_ptr<Sprite> FromImage(render_backend::ImageData image,
                                           float pixelsPerUnit = 100);

  int width() const { return width_; }
  int height() const { return height_; }
  // The pixels, decoded on the first call for a file sprite. Pixel data that turns out broken
  // gives an empty image and an engine error naming the file.
  const render_backend::ImageData& image() const;
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  // Size in world units at scale 1.
  Vector2 worldSize() const;

  // Renderer-side cache; only the render thread (the main thread) touches it. textureOwner
  // says which opening of a render device made the texture, so a device opened later does not
  // take another device's id for its own.
  mutable render_backend::TextureId texture;
  mutable uint64_t textureOwner = 0;

 private:
  mutable render_backend::ImageData image_;
  mutable std::once_flag decoded_;
  std::string file_;  // to decode from; empty when image_ holds the pixels
  int width_ = 0;
  int height_ = 0;
  float pixelsPerUnit_ = 100;
};

}  // namespace lancers
