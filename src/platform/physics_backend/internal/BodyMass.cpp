/*
 * Sums mass, moment and inertia of the solid fixtures at density 1, writes back the density that
 * scales this sum to the target, and then sets the scaled result on a dynamic body.
 */
#include "platform/physics_backend/internal/BodyMass.h"

namespace lancers::physics_backend::internal {

namespace {

constexpr float kShapelessRadius = 0.1f;

}  // namespace

void ApplyTargetMass(b2Body& body, float targetMass) {
  float unitMass = 0.0f;
  b2Vec2 unitMoment = b2Vec2_zero;  // sum of mass times centre
  float unitInertiaAtOrigin = 0.0f;
  for (b2Fixture* fixture = body.GetFixtureList(); fixture; fixture = fixture->GetNext()) {
    if (fixture->IsSensor()) continue;
    b2MassData piece;
    fixture->GetShape()->ComputeMass(&piece, 1.0f);
    unitMass += piece.mass;
    unitMoment += piece.mass * piece.center;
    unitInertiaAtOrigin += piece.I;
  }

  // Densities matter only if the engine recomputes mass itself; keep them consistent anyway.
  const float density = unitMass > 0.0f ? targetMass / unitMass : 0.0f;
  for (b2Fixture* fixture = body.GetFixtureList(); fixture; fixture = fixture->GetNext()) {
    fixture->SetDensity(fixture->IsSensor() ? 0.0f : density);
  }
  if (body.GetType() != b2_dynamicBody) return;

  b2MassData mass;
  mass.mass = targetMass;
  if (unitMass > 0.0f) {
    mass.center = (1.0f / unitMass) * unitMoment;
    const float unitInertiaAtCentre =
        unitInertiaAtOrigin - unitMass * b2Dot(mass.center, mass.center);
    // SetMassData expects inertia about the body's origin, not the centre of mass, so the offset
    // term taken off above is added back with the real mass. With unit mass 4 and target 2,
    // density is 0.5 and the inertia halves too.
    mass.I = unitInertiaAtCentre * density + targetMass * b2Dot(mass.center, mass.center);
  } else {
    mass.center = b2Vec2_zero;
    mass.I = 0.5f * targetMass * kShapelessRadius * kShapelessRadius;
  }
  body.SetMassData(&mass);
}

}  // namespace lancers::physics_backend::internal
