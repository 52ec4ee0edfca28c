/*
 * Holds the gravity and layer matrix shared by the worlds and steps those worlds from the engine's
 * FixedStep phase. A PhysicsScene reads both settings as it is constructed, then adds itself;
 * later changes are pushed to each listed world. It removes itself on destruction, so the raw
 * pointers in the list stay valid.
 */
#include "platform/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/AssetCache.h"
#include "platform/core/LayerSettings.h"
#include "platform/physics/PhysicsScene.h"

namespace lancers {

PhysicsSystem::PhysicsSystem(Engine& engine) : engine_(engine) {
  matrix_ = engine.assets().layers().matrix();
  engine.AddPhaseHook(FramePhase::FixedStep, [this] { StepAll(); });
}

void PhysicsSystem::SetGravity(Vector2 gravity) {
  // One NaN or infinite component rejects the whole vector and keeps the old gravity.
  if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y)) return;
  gravity_ = gravity;
  for (PhysicsScene* scene : scenes_) scene->world().SetGravity(gravity);
}

void PhysicsSystem::SetLayersCollide(int layerA, int layerB, bool collide) {
  physics_backend::SetLayersCollide(matrix_, layerA, layerB, collide);
  for (PhysicsScene* scene : scenes_) scene->world().SetLayerCollisionMatrix(matrix_);
}

void PhysicsSystem::Add(PhysicsScene& scene) {
  scenes_.push_back(&scene);
}

void PhysicsSystem::Remove(PhysicsScene& scene) {
  scenes_.erase(std::remove(scenes_.begin(), scenes_.end(), &scene), scenes_.end());
}

void PhysicsSystem::StepAll() {
  float dt = engine_.time().fixedDeltaTime;
  // A contact handler may load or unload a scene's world; step a copy of the list.
  std::vector<PhysicsScene*> scenes = scenes_;
  // The search compares addresses only, so a world destroyed by an earlier one's handlers is
  // skipped without being touched. One added meanwhile waits for the next step.
  for (PhysicsScene* scene : scenes)
    if (std::find(scenes_.begin(), scenes_.end(), scene) != scenes_.end()) scene->Step(dt);
}

}  // namespace lancers
