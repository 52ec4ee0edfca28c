/*
 * Emits one blended rect per image, cropping rect and texture coordinates together so a partial
 * fill does not squash the sprite.
 */
#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/render_backend/DrawList.h"
#include "platform/render/SpriteTextures.h"

namespace lancers {

void Image::Draw(const RectGeometry& rect, UiDrawContext& context) const {
  render_backend::RectItem item;
  Vector4 r = rect.ScreenRect();
  float fill = fillMethod == ImageFill::Horizontal ? std::clamp(fillAmount, 0.0f, 1.0f) : 1.0f;
  if (fill <= 0) return;
  // A 200 pixel wide rect at fill 0.25 draws 50 pixels with u from 0 to 0.25.
  item.rect = {r.x, r.y, r.z * fill, r.w};
  item.uvRect = {0, 0, fill, 1};
  if (sprite) item.texture = context.textures.TextureFor(*sprite);
  item.colour = color.ToVec4();
  item.sortingOrder = context.sortingOrder;
  context.list.blended.push_back(item);
}

}  // namespace lancers
