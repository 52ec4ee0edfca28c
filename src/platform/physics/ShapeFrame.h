#pragma once

#include <glm/mat2x2.hpp>

#include "platform/core/MathTypes.h"

namespace lancers {

// A 2D affine map from a collider's local space into its body's frame: linear part (with
// scale and any mirror) and translation.
struct ShapeFrame {
  glm::mat2 linear{1.0f};
  Vector2 translation{0, 0};

  Vector2 Apply(Vector2 p) const { return linear * p + translation; }
  bool Mirrored() const { return glm::determinant(linear) < 0; }
  // Length of the images of the local x and y axes.
  Vector2 AxisScale() const { return {glm::length(linear[0]), glm::length(linear[1])}; }
  // Angle of the image of the local y axis from the body's y axis; unaffected by an x mirror.
  float Angle() const;
  bool operator==(const ShapeFrame&) const = default;
};

}  // namespace lancers
