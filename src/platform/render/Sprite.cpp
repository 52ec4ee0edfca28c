/*
 * Makes sprites from pixels in memory, built-in shapes or PNG files, and gives their size in
 * pixels and world units. Memory sprites hold their pixels from the start; file sprites begin with
 * just the header's size and a path, and image() fills in the pixels on first demand.
 */
#include "platform/render/Sprite.h"

#include "platform/core/AssetCache.h"
#include "platform/core/LoadContext.h"
#include "platform/render_backend/PngFile.h"
#include "platform/render_backend/SpriteShapes.h"
#include "platform/system/Log.h"

namespace lancers {

std::shared_ptr<Sprite> Sprite::FromImage(render_backend::ImageData image, float pixelsPerUnit) {
  auto sprite = std::make_shared<Sprite>();
  // The size is copied out before the image is moved from.
  sprite->width_ = image.width;
  sprite->height_ = image.height;
  sprite->image_ = std::move(image);
  sprite->pixelsPerUnit_ = pixelsPerUnit;
  return sprite;
}

std::shared_ptr<Sprite> Sprite::LoadAsset(const std::string& path, LoadContext& ctx) {
  static const std::pair<const char*, render_backend::SpriteShape> shapes[] = {
      {"builtin:Square", render_backend::SpriteShape::Square},
      {"builtin:Circle", render_backend::SpriteShape::Circle},
      {"builtin:Triangle", render_backend::SpriteShape::Triangle},
      {"builtin:RoundedSquare", render_backend::SpriteShape::RoundedSquare}};
  // True only when the path starts with the prefix. The shapes are 128 pixels at 128 pixels per
  // unit, so each is one world unit wide.
  if (path.rfind("builtin:", 0) == 0) {
    for (auto& [name, shape] : shapes)
      if (path == name) return FromImage(render_backend::MakeSpriteShape(shape, 128), 128);
    ctx.Fail("unknown built-in sprite \"" + path +
             "\" (builtin:Square, builtin:Circle, builtin:Triangle, builtin:RoundedSquare)");
  }
  if (!ctx.assets()) ctx.Fail("sprites need a running engine");
  auto file = ctx.assets()->FilePath(path);
  // The next statement dereferences file, so this code relies on Fail not returning.
  if (!file) ctx.Fail("sprite path \"" + path + "\" leaves the asset folder");
  render_backend::LoadedImage header = render_backend::ReadPngSize(*file);
  if (!header.Ok()) ctx.Fail("sprite \"" + path + "\": " + header.error);
  auto sprite = std::make_shared<Sprite>();
  sprite->width_ = header.image.width;
  sprite->height_ = header.image.height;
  sprite->file_ = *file;
  return sprite;
}

const render_backend::ImageData& Sprite::image() const {
  // A failed decode also uses up the flag, so the error is logged once and later calls return the
  // same empty image.
  std::call_once(decoded_, [this] {
    if (file_.empty()) return;
    render_backend::LoadedImage loaded = render_backend::LoadPng(file_);
    if (loaded.Ok())
      image_ = std::move(loaded.image);
    else
      Log::EngineError("sprite: " + loaded.error);
  });
  return image_;
}

// Uses the stored size, so it needs no decoding: a 200×50 PNG at the default 100 pixels per unit
// measures 2×0.5.
Vector2 Sprite::worldSize() const {
  return {static_cast<float>(width_) / pixelsPerUnit_,
          static_cast<float>(height_) / pixelsPerUnit_};
}

}  // namespace lancers
