#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render_backend/DrawList.h"

namespace lancers {

void Text::Draw(const RectGeometry& rect, UiDrawContext& context) const {
  if (text.empty()) return;
  render_backend::TextItem item;
  item.text = text;
  item.style.pixelSize =
      std::clamp(static_cast<int>(std::lround(fontSize * context.canvasScale)), 1, 1024);
  item.style.bold = bold;
  item.style.maxWidth =
      std::max(0, static_cast<int>(std::floor(rect.size.x * context.canvasScale)));
  Vector2 lo = rect.localMin(), hi = rect.localMax();
  float anchorX = 0.5f;
  if (alignment == TextAlign::Left) {
    item.style.alignment = render_backend::TextAlignment::Left;
    anchorX = 0;
  } else if (alignment == TextAlign::Right) {
    item.style.alignment = render_backend::TextAlignment::Right;
    anchorX = 1;
  } else {
    item.style.alignment = render_backend::TextAlignment::Center;
  }
  Vector2 at{glm::mix(lo.x, hi.x, anchorX), (lo.y + hi.y) * 0.5f};
  // The layout is in pixels; undo the canvas scale so the rect's matrix maps it back.
  float toUnits = 1.0f / std::max(context.canvasScale, 1e-6f);
  item.model = rect.toScreen * glm::translate(Matrix4(1.0f), Vector3(at, 0)) *
               glm::scale(Matrix4(1.0f), Vector3(toUnits, toUnits, 1));
  item.pivot = {anchorX, 0.5f};
  item.colour = color.ToVec4() * context.tint;
  item.sortingOrder = context.sortingOrder;

  // Under the glyphs: the shadow, then the outline, both of the outlined shape. They fade
  // with the text's own alpha, so a fading caption takes its rim along.
  const int outline =
      outlineColor.a > 0
          ? std::clamp(static_cast<int>(std::lround(outlineWidth * context.canvasScale)), 0,
                       render_backend::kMaxTextOutline)
          : 0;
  if (shadowColor.a > 0) {
    render_backend::TextItem shadow = item;
    shadow.style.outline = outline;
    shadow.model = rect.toScreen * glm::translate(Matrix4(1.0f), Vector3(at + shadowOffset, 0)) *
                   glm::scale(Matrix4(1.0f), Vector3(toUnits, toUnits, 1));
    shadow.colour = shadowColor.ToVec4() * context.tint * Vector4(1, 1, 1, color.a);
    context.list.blended.push_back(shadow);
  }
  if (outline > 0) {
    render_backend::TextItem rim = item;
    rim.style.outline = outline;
    rim.colour = outlineColor.ToVec4() * context.tint * Vector4(1, 1, 1, color.a);
    context.list.blended.push_back(rim);
  }
  context.list.blended.push_back(item);
}

}  // namespace lancers
