#pragma once

#include "platform/core/MathTypes.h"

namespace lancers {

// Game-facing physics settings of the current engine; they apply to every scene's world.
class Physics2D {
 public:
  static Vector2 gravity();
  static void SetGravity(Vector2 gravity);
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
};

}  // namespace lancers
