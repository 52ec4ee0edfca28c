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
    t.Field("points", &PolygonCollider2D::points, &PolygonCollider2D::CheckOutline);
  }

 protected:
  // Empty when the outline can be simulated; otherwise what is wrong with it.
  static std::string CheckOutline(const std::vector<Vector2>& points);

  physics_backend::PhysicsResult<physics_backend::ShapeId> BuildShape(physics_backend::PhysicsWorld& world,
                                                      physics_backend::BodyId body,
                                                      const physics_backend::ShapeDef& def,
                                                      const ShapeFrame& frame) const override;
  void RememberShape() override { builtPoints_ = points; }
  bool ShapeUnchanged() const override { return points == builtPoints_; }

 private:
  std::vector<Vector2> builtPoints_{};
};

}  // namespace lancers
