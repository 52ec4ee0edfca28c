#pragma once

#include <vector>

#include "platform/core/MathTypes.h"

namespace lancers {

class Collider2D;

// Game-facing physics settings of the current engine; they apply to every scene's world.
class Physics2D {
 public:
  static Vector2 gravity();
  static void SetGravity(Vector2 gravity);
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);

  // The colliders of the active scene and of the objects kept across loads that contain the
  // world point (layerMask: bit per layer, as LayerMask::GetMask gives; -1 for all). The first
  // one is null when there is none. Objects moved by code are found at their new place from the
  // next physics step on.
  static Collider2D* OverlapPoint(Vector2 point, int layerMask = -1);
  static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = -1);
};

}  // namespace lancers
