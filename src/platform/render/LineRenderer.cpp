/*
 * Turns a list of points into one blended line item, plus one disc sprite per point when round
 * joins are on. Local points pass through the object's matrix first, and drawing and bounds both
 * start from the resulting world points.
 */
#include "platform/render/LineRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Transform.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Sprite.h"
#include "platform/render_backend/DrawList.h"
#include "platform/render_backend/SpriteShapes.h"

namespace lancers {

void LineRenderer::SetPositionCount(int count) {
  positions.resize(static_cast<size_t>(count > 0 ? count : 0), Vector3(0, 0, 0));
}

void LineRenderer::SetPosition(int index, Vector3 position) {
  if (index >= 0 && index < positionCount()) positions[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
  if (index >= 0 && index < positionCount()) return positions[static_cast<size_t>(index)];
  return {0, 0, 0};
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
  if (useWorldSpace) return positions;
  const Matrix4 m = transform().localToWorldMatrix();
  std::vector<Vector3> out;
  out.reserve(positions.size());
  for (const Vector3& p : positions) out.emplace_back(m * Vector4(p, 1.0f));
  return out;
}

Bounds LineRenderer::bounds() const {
  const std::vector<Vector3> points = WorldPositions();
  Bounds b;
  if (points.empty()) {
    b.center = transform().position();
    return b;
  }
  // Starting from a real point keeps the default box from counting towards the result.
  b.SetMinMax(points.front(), points.front());
  for (const Vector3& p : points) b.Encapsulate(p);
  return b;
}

void LineRenderer::CollectDraw(render_backend::DrawList& list, RenderContext& context) {
  // A strip needs two points, so a lone point draws nothing, not even its disc.
  if (positions.size() < 2) return;
  render_backend::LineItem item;
  item.points = WorldPositions();
  // With local positions the object's scale moves the points but does not change this width.
  item.width = startWidth * widthMultiplier;
  item.colour = startColor.ToVec4();
  item.sortingOrder = sortingOrder;
  // Copied now because item is moved into the list below; without round joins the copy is skipped.
  const std::vector<Vector3> points = roundJoins ? item.points : std::vector<Vector3>();
  const float width = item.width;
  list.blended.emplace_back(std::move(item));
  // The negated test also stops a NaN width, which `width <= 0` would let through.
  if (!roundJoins || !(width > 0)) return;
  static const std::shared_ptr<Sprite> disc = Sprite::FromImage(
      render_backend::MakeSpriteShape(render_backend::SpriteShape::Circle, 128), 128);
  const render_backend::TextureId texture = context.TextureFor(*disc);
  for (const Vector3& p : points) {
    render_backend::SpriteItem d;
    d.texture = texture;
    // Scales first and moves second, so p itself is not scaled; a width of 0.2 shrinks x and y to
    // a fifth and leaves z alone.
    d.model = glm::scale(glm::translate(Matrix4(1.0f), p), Vector3(width, width, 1.0f));
    d.colour = startColor.ToVec4();
    d.sortingOrder = sortingOrder;
    list.blended.emplace_back(d);
  }
}

}  // namespace lancers
