#include "platform/physics/PolygonCollider2D.h"

#include "platform/physics2d/ConvexDecomposition.h"

namespace lancers {

std::string PolygonCollider2D::CheckOutline(const std::vector<Vector2>& points) {
  if (points.size() < 3) return "a polygon collider needs at least three points";
  auto pieces = physics::DecomposeIntoConvexPieces(points);
  return pieces ? std::string() : "a polygon collider's outline is unusable: " + pieces.Message();
}

physics::PhysicsResult<physics::ShapeId> PolygonCollider2D::BuildShape(
    physics::PhysicsWorld& world, physics::BodyId body, const physics::ShapeDef& def,
    const ShapeFrame& frame) const {
  std::vector<Vector2> mapped;
  mapped.reserve(points.size());
  for (Vector2 p : points) mapped.push_back(frame.Apply(p + offset));
  // The back-end takes either winding, so a mirror's reversed winding needs no fix-up here.
  return world.AddPolygon(body, def, mapped);
}

}  // namespace lancers
