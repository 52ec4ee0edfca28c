#pragma once

#include <string>
#include <vector>

#include "platform/physics/Collider2D.h"

namespace lancers {

// A simple polygon outline (either winding; concave ones are split into convex pieces), each
// point shifted by `offset`. A mirrored transform mirrors the outline.
class PolygonCollider2D : public Collider2D {
 public:
  std::vector<Vector2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

  static void Describe(TypeBuilder<PolygonCollider2D>& t) {
    Collider2D::Describe(t);
    t.Field("points", &PolygonCollider2D::points, [](const std::vector<Vector2>& v) {
      return v.size() < 3 ? std::string("a polygon collider needs at least three points")
                          : std::string();
    });
  }

 protected:
  physics::PhysicsResult<physics::ShapeId> BuildShape(physics::PhysicsWorld& world,
                                                      physics::BodyId body,
                                                      const physics::ShapeDef& def,
                                                      const ShapeFrame& frame) const override;
};

}  // namespace lancers
