#include "platform/physics/PolygonCollider2D.h"

#include "platform/physics_backend/ConvexDecomposition.h"

namespace lancers {

std::string PolygonCollider2D::CheckOutline(const std::vector<Vector2>& points) {
  if (points.size() < 3) return "a polygon collider needs at least three points";
  auto pieces = physics_backend::DecomposeIntoConvexPieces(points);
  return pieces ? std::string() : "a polygon collider's outline is unusable: " + pieces.Message();
}

physics_backend::PhysicsResult<physics_backend::ShapeId> PolygonCollider2D::BuildShape(
    physics_backend::PhysicsWorld& world, physics_backend::BodyId body, const physics_backend::ShapeDef& def,
    const ShapeFrame& frame) const {
  std::vector<Vector2> mapped;
  mapped.reserve(points.size());
  for (Vector2 p : points) mapped.push_back(frame.Apply(p + offset));
  // The back-end takes either winding, so a mirror's reversed winding needs no fix-up here.
  return world.AddPolygon(body, def, mapped);
}

}  // namespace lancers
