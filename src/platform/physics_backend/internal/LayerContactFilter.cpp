/*
 * Answers whether two fixtures may collide by reading each one's layer from its link and testing a
 * single bit of the layer matrix.
 */
#include "platform/physics_backend/internal/LayerContactFilter.h"

#include "platform/physics_backend/internal/FixtureLink.h"

namespace lancers::physics_backend::internal {

bool LayerContactFilter::LayersCollide(int layerA, int layerB) const {
  if (layerA < 0 || layerA >= kPhysicsLayerCount || layerB < 0 || layerB >= kPhysicsLayerCount) {
    return false;
  }
  // Only layerA's row is read: a row of 5 (bits 0 and 2) accepts layers 0 and 2.
  return (matrix[layerA] >> layerB) & 1u;
}

bool LayerContactFilter::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
  const auto* linkA = reinterpret_cast<const FixtureLink*>(fixtureA->GetUserData().pointer);
  const auto* linkB = reinterpret_cast<const FixtureLink*>(fixtureB->GetUserData().pointer);
  if (linkA == nullptr || linkB == nullptr) return false;
  return LayersCollide(linkA->layer, linkB->layer);
}

}  // namespace lancers::physics_backend::internal
