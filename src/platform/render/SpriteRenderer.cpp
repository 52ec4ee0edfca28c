/*
 * Turns a sprite into one blended quad. size() feeds both the bounds and the drawn model matrix,
 * so the two agree.
 */
#include "platform/render/SpriteRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Transform.h"
#include "platform/render_backend/DrawList.h"
#include "platform/render/RenderContext.h"

namespace lancers {

Vector2 SpriteRenderer::size() const {
  return sprite ? sprite->worldSize() : Vector2(0, 0);
}

Bounds SpriteRenderer::bounds() const {
  const Vector2 half = size() * 0.5f;
  // Without a sprite the half size is zero, and the box shrinks to the object's position.
  return Bounds::Transformed(transform().localToWorldMatrix(), {-half.x, -half.y, 0},
                             {half.x, half.y, 0});
}

void SpriteRenderer::CollectDraw(render_backend::DrawList& list, RenderContext& context) {
  if (!sprite) return;
  const Vector2 s = size();
  render_backend::SpriteItem item;
  item.texture = context.TextureFor(*sprite);
  // The sprite's size applies before the object's own scale and rotation. In uvRect below, flipX
  // alone gives {1, 0, 0, 1}.
  item.model = glm::scale(transform().localToWorldMatrix(), Vector3(s.x, s.y, 1.0f));
  item.colour = color.ToVec4();
  // Flips swap the texture coordinates, so the quad and its bounds stay where they are.
  item.uvRect = {flipX ? 1.0f : 0.0f, flipY ? 1.0f : 0.0f, flipX ? 0.0f : 1.0f,
                 flipY ? 0.0f : 1.0f};
  item.sortingOrder = sortingOrder;
  list.blended.emplace_back(item);
}

}  // namespace lancers
