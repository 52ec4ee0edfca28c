#include "platform/physics/Physics2D.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsSystem.h"

namespace lancers {

namespace {
PhysicsSystem* System() {
  Engine* engine = Engine::Current();
  return engine ? &engine->Service<PhysicsSystem>() : nullptr;
}
}  // namespace

Vector2 Physics2D::gravity() {
  PhysicsSystem* system = System();
  return system ? system->gravity() : Vector2(0.0f, -9.81f);
}

void Physics2D::SetGravity(Vector2 gravity) {
  if (PhysicsSystem* system = System()) system->SetGravity(gravity);
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (PhysicsSystem* system = System()) system->SetLayersCollide(layerA, layerB, !ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
  PhysicsSystem* system = System();
  if (!system || layerA < 0 || layerA >= 32 || layerB < 0 || layerB >= 32) return false;
  return (system->layerMatrix()[layerA] & (1u << layerB)) == 0;
}

}  // namespace lancers
