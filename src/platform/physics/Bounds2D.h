#pragma once

#include "platform/core/MathTypes.h"

namespace lancers {

// An axis-aligned box in world units.
struct Bounds2D {
  Vector2 min{0, 0};
  Vector2 max{0, 0};

  Vector2 center() const { return (min + max) * 0.5f; }
  Vector2 size() const { return max - min; }
  Vector2 extents() const { return (max - min) * 0.5f; }
  bool Contains(Vector2 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
};

}  // namespace lancers
