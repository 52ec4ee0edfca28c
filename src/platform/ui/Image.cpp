/*
 * Draws an image as one rect item appended to the blended list. Size, fill and borders are worked
 * out in reference units first, then either converted to screen pixels or left in the rect's frame
 * with a matrix. A separate check reports borders that don't fit the sprite, with an empty string
 * meaning no problem.
 */
#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/render/SpriteTextures.h"
#include "platform/render_backend/DrawList.h"

namespace lancers {

namespace {

std::string Number(float v) {
  std::string s = std::to_string(v);
  // Zeros are stripped only back to the decimal point, so 12.500000 gives "12.5", and 100.000000
  // gives "100." and then "100".
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

}  // namespace

std::string Image::BorderProblem() const {
  if (border.x < 0 || border.y < 0 || border.z < 0 || border.w < 0)
    return "border must not be negative";
  if (!sprite) return "";
  const int w = sprite->width(), h = sprite->height();
  // Opposite borders may meet exactly: 8 + 8 passes on a 16 px sprite.
  if (border.x + border.z > w || border.y + border.w > h)
    return "border [" + Number(border.x) + ", " + Number(border.y) + ", " + Number(border.z) +
           ", " + Number(border.w) + "] is wider than the sprite (" + std::to_string(w) + " x " +
           std::to_string(h) + " px)";
  return "";
}

void Image::Draw(const RectGeometry& rect, UiDrawContext& context) const {
  float fill = fillMethod == ImageFill::Horizontal ? std::clamp(fillAmount, 0.0f, 1.0f) : 1.0f;
  if (fill <= 0) return;
  const bool sliced =
      imageType == ImageType::Sliced && sprite && sprite->width() > 0 && sprite->height() > 0;
  render_backend::RectItem item;
  // In the rect's own frame (reference units, origin at the pivot).
  Vector2 lo = rect.localMin();
  Vector2 size{rect.size.x * fill, rect.size.y};
  Vector4 edges{0, 0, 0, 0};
  // A plain image is cropped, so fill 0.25 shows the first quarter of the texture; a sliced one
  // keeps its whole texture and is laid out in the narrower rect.
  item.uvRect = {0, 0, sliced ? 1 : fill, 1};
  if (sliced) {
    const float w = float(sprite->width()), h = float(sprite->height());
    item.uvBorder = {border.x / w, border.y / h, border.z / w, border.w / h};
    edges = border / pixelsPerUnit;
    // A rect smaller than two borders shrinks all four alike, so round corners stay round.
    float shrink = 1;
    // Borders of 30 + 30 in a width of 40 give 40 / 60, so each becomes 20.
    if (edges.x + edges.z > size.x) shrink = std::min(shrink, size.x / (edges.x + edges.z));
    if (edges.y + edges.w > size.y) shrink = std::min(shrink, size.y / (edges.y + edges.w));
    edges *= std::max(shrink, 0.0f);
  }
  const Matrix4& m = rect.toScreen;
  // Zero off-diagonal terms rule out a turn in the plane, and positive diagonal ones rule out
  // mirroring.
  if (m[1][0] == 0 && m[0][1] == 0 && m[0][0] > 0 && m[1][1] > 0) {
    // Axis-aligned: straight to screen pixels.
    Vector2 at = rect.ToScreen(lo);
    item.rect = {at.x, at.y, size.x * m[0][0], size.y * m[1][1]};
    item.border = edges * Vector4(m[0][0], m[1][1], m[0][0], m[1][1]);
  } else {
    // Turned or mirrored: the rect's own frame, placed by its matrix.
    item.rect = {lo.x, lo.y, size.x, size.y};
    item.border = edges;
    item.model = m;
  }
  if (sprite) item.texture = context.textures.TextureFor(*sprite);
  item.colour = color.ToVec4() * context.tint;
  item.sortingOrder = context.sortingOrder;
  context.list.blended.push_back(item);
}

}  // namespace lancers
