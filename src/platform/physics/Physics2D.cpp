/*
 * Static calls that reach the current engine's PhysicsSystem for settings and the scenes'
 * PhysicsScene worlds for point queries. Nothing is stored here: each call looks the engine up
 * again, and without one setters do nothing while getters return a default. Settings pass through
 * the system, which hands them on to the worlds.
 */
#include "platform/physics/Physics2D.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsScene.h"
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
  // The range check comes before the row lookup and the shift, since a shift by 32 or more is
  // undefined. Bad layers read as not ignored.
  if (!system || layerA < 0 || layerA >= 32 || layerB < 0 || layerB >= 32) return false;
  // A set bit means the pair collides, so for layerB 3 the mask is 8 and a clear bit gives true.
  return (system->layerMatrix()[layerA] & (1u << layerB)) == 0;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
  std::vector<Collider2D*> found;
  Engine* engine = Engine::Current();
  if (!engine) return found;
  // Only worlds that exist: asking must not make one.
  for (Scene* scene : {&engine->activeScene(), &engine->persistentScene()}) {
    if (PhysicsScene* physics = scene->FindService<PhysicsScene>()) {
      auto here = physics->CollidersAt(point, static_cast<uint32_t>(layerMask));
      found.insert(found.end(), here.begin(), here.end());
    }
  }
  return found;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
  // Active-scene hits come first, so they win over persistent ones.
  auto found = OverlapPointAll(point, layerMask);
  return found.empty() ? nullptr : found.front();
}

}  // namespace lancers
