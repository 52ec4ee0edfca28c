/*
 * Builds one blended text item from the component's fields. CollectDraw combines the layout style,
 * the pixel-to-world scale and the anchor's pivot; the object's transform places the result.
 */
#include "platform/render/TextMesh.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Transform.h"
#include "platform/render_backend/DrawList.h"

namespace lancers {

render_backend::TextStyle TextMesh::style() const {
  render_backend::TextStyle s;
  s.pixelSize = fontSize > 0 ? fontSize : kDefaultFontSize;
  s.bold = bold;
  switch (alignment) {
    case TextMeshAlignment::Left:
      s.alignment = render_backend::TextAlignment::Left;
      break;
    case TextMeshAlignment::Center:
      s.alignment = render_backend::TextAlignment::Center;
      break;
    case TextMeshAlignment::Right:
      s.alignment = render_backend::TextAlignment::Right;
      break;
  }
  return s;
}

// Relies on TextAnchor listing three columns per row, top row first. MiddleRight is 5: 5 % 3 = 2
// gives x = 1, and 5 / 3 = 1 gives y = 0.5.
Vector2 TextMesh::Pivot(TextAnchor anchor) {
  const int index = static_cast<int>(anchor);
  const float x = float(index % 3) * 0.5f;
  const float y = 1.0f - float(index / 3) * 0.5f;
  return {x, y};
}

void TextMesh::CollectDraw(render_backend::DrawList& list, RenderContext&) {
  // A zero characterSize would scale the text to nothing.
  if (text.empty() || characterSize == 0) return;
  render_backend::TextItem item;
  item.text = text;
  item.style = style();
  const float k = unitsPerPixel();
  item.model = glm::scale(transform().localToWorldMatrix(), Vector3(k, k, 1.0f));
  item.colour = color.ToVec4();
  item.pivot = Pivot(anchor);
  item.sortingOrder = sortingOrder;
  list.blended.emplace_back(std::move(item));
}

}  // namespace lancers
