/*
 * Makes sprites from built-in shapes or PNG files and works out their world size. LoadAsset picks
 * the source by the "builtin:" prefix, and both routes end in FromImage, which stores the pixels
 * with their scale. The steps after each Fail count on it not returning.
 */
#include "platform/render/Sprite.h"

#include "platform/core/AssetCache.h"
#include "platform/core/LoadContext.h"
#include "platform/render_backend/PngFile.h"
#include "platform/render_backend/SpriteShapes.h"

namespace lancers {

std::shared_ptr<Sprite> Sprite::FromImage(render_backend::ImageData image, float pixelsPerUnit) {
  auto sprite = std::make_shared<Sprite>();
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
  if (path.rfind("builtin:", 0) == 0) {
    // At 128 pixels per unit, an image 128 pixels wide spans exactly one world unit.
    for (auto& [name, shape] : shapes)
      if (path == name) return FromImage(render_backend::MakeSpriteShape(shape, 128), 128);
    ctx.Fail("unknown built-in sprite \"" + path +
             "\" (builtin:Square, builtin:Circle, builtin:Triangle, builtin:RoundedSquare)");
  }
  if (!ctx.assets()) ctx.Fail("sprites need a running engine");
  auto file = ctx.assets()->FilePath(path);
  if (!file) ctx.Fail("sprite path \"" + path + "\" leaves the asset folder");
  render_backend::LoadedImage loaded = render_backend::LoadPng(*file);
  if (!loaded.Ok()) ctx.Fail("sprite \"" + path + "\": " + loaded.error);
  // Files take the default of 100 pixels per unit, so a 256-pixel-wide PNG is 2.56 units wide.
  return FromImage(std::move(loaded.image));
}

Vector2 Sprite::worldSize() const {
  return {image_.width / pixelsPerUnit_, image_.height / pixelsPerUnit_};
}

}  // namespace lancers
