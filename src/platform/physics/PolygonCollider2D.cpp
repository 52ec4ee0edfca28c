/*
 * Turns an outline into convex pieces for the physics world. CheckOutline guards new points,
 * SetPoints stores them and reports the change, and BuildShape splits them when needed, then maps
 * the pieces into the body's frame.
 */
#include "platform/physics/PolygonCollider2D.h"

#include <fmt/format.h>

#include "platform/core/GameObject.h"
#include "platform/physics_backend/ConvexDecomposition.h"
#include "platform/system/Log.h"

namespace lancers {

std::string PolygonCollider2D::CheckOutline(const std::vector<Vector2>& points) {
  if (points.size() < 3) return "a polygon collider needs at least three points";
  std::string fault = physics_backend::OutlineFault(points);
  return fault.empty() ? fault : "a polygon collider's outline is unusable: " + fault;
}

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
  // Setting equal points again returns before the check and causes no rebuild.
  if (points == points_) return;
  if (std::string fault = CheckOutline(points); !fault.empty()) {
    Log::EngineWarn(fmt::format("PolygonCollider2D on \"{}\": {}", gameObject().name, fault));
    return;
  }
  points_ = std::move(points);
  ShapeChanged();
}

physics_backend::PhysicsResult<physics_backend::ShapeId> PolygonCollider2D::BuildShape(
    physics_backend::PhysicsWorld& world, physics_backend::BodyId body,
    const physics_backend::ShapeDef& def, const ShapeFrame& frame) const {
  // The cache is compared by outline value; offset and frame are applied later, so changing them
  // needs no new split.
  if (pieces_.empty() || piecesOf_ != points_) {
    auto split = physics_backend::DecomposeIntoConvexPieces(points_);
    if (!split)
      return physics_backend::PhysicsResult<physics_backend::ShapeId>::Error(split.Message());
    pieces_ = std::move(split.Value());
    piecesOf_ = points_;
  }
  // Affine maps keep pieces convex; a mirror only reverses their winding, which the back-end
  // takes either way.
  std::vector<std::vector<Vector2>> mapped(pieces_.size());
  // The offset is added in local space, so scale and mirror act on it too: point (0.5, 0.5) with
  // offset (1, 0) under scale (-2, 1) lands at (-3, 0.5).
  for (size_t i = 0; i < pieces_.size(); ++i)
    for (Vector2 p : pieces_[i]) mapped[i].push_back(frame.Apply(p + offset()));
  return world.AddConvexPieces(body, def, mapped);
}

}  // namespace lancers
