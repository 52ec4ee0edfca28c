#pragma once

// Internal to the physics back-end: includes the engine's headers.

#include <box2d/box2d.h>

namespace lancers::physics_backend::internal {

// Gives a dynamic body exactly targetMass whatever shapes it has. Densities are scaled alike so
// the centre of mass still follows the shapes and the rotational inertia scales with the mass.
// Sensors weigh nothing. A body with no solid shape gets the mass at its origin with the inertia
// of a small disc, so forces and torques still act sensibly.
void ApplyTargetMass(b2Body& body, float targetMass);

}  // namespace lancers::physics_backend::internal
