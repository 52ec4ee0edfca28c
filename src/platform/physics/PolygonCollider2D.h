#pragma once

#include <string>
#include <vector>

#include "platform/physics/Collider2D.h"

namespace lancers {

// A simple polygon outline (either winding; concave ones are split into convex pieces), each
// point shifted by `offset`. A mirrored transform mirrors the outline.
class PolygonCollider2D : public Collider2D {
 public:
  static void Describe(TypeBuilder<PolygonCollider2D>& t) {
    Collider2D::Describe(t);
    t.Field("points", &PolygonCollider2D::points_, &PolygonCollider2D::CheckOutline);
  }

  const std::vector<Vector2>& points() const { return points_; }
  // An outline that cannot be simulated is refused with a warning naming the fault.
  void SetPoints(std::vector<Vector2> points);

 protected:
  // Empty when the outline can be simulated; otherwise what is wrong with it. It is split into
  // convex pieces only when first built, and then once per new outline.
  static std::string CheckOutline(const std::vector<Vector2>& points);

  physics_backend::PhysicsResult<physics_backend::ShapeId> BuildShape(
      physics_backend::PhysicsWorld& world, physics_backend::BodyId body,
      const physics_backend::ShapeDef& def, const ShapeFrame& frame) const override;

 private:
  std::vector<Vector2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
  // The outline's convex pieces in local space, for the outline in piecesOf_; a rebuild at
  // another scale or mirror maps them instead of splitting again.
  mutable std::vector<std::vector<Vector2>> pieces_;
  mutable std::vector<Vector2> piecesOf_;
};

}  // namespace lancers
