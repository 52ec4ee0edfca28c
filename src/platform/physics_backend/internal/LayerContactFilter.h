#pragma once

// Internal to the physics back-end: includes the engine's headers.

#include <box2d/box2d.h>

#include "platform/physics_backend/PhysicsLayers.h"

namespace lancers::physics_backend::internal {

// Decides by layer alone. The engine itself already keeps fixtures of one body apart and bodies
// joined by a weld apart, before it asks this filter.
class LayerContactFilter : public b2ContactFilter {
 public:
  LayerContactFilter() : matrix(AllLayersCollide()) {}

  bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;

  void SetMatrix(const LayerCollisionMatrix& newMatrix) { matrix = newMatrix; }
  const LayerCollisionMatrix& Matrix() const { return matrix; }
  bool LayersCollide(int layerA, int layerB) const;

 private:
  LayerCollisionMatrix matrix;
};

}  // namespace lancers::physics_backend::internal
