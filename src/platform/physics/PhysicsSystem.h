#pragma once

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/MathTypes.h"
#include "platform/physics_backend/PhysicsLayers.h"

namespace lancers {

class PhysicsScene;

// The engine-wide side of physics: the settings every scene's world shares (gravity, the layer
// collision matrix from settings/layers.json) and the FixedStep hook that steps the worlds.
class PhysicsSystem : public EngineService {
 public:
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;

  explicit PhysicsSystem(Engine& engine);

  Vector2 gravity() const { return gravity_; }
  void SetGravity(Vector2 gravity);
  const physics_backend::LayerCollisionMatrix& layerMatrix() const { return matrix_; }
  void SetLayersCollide(int layerA, int layerB, bool collide);

  // Scenes' worlds, in the order they were made; each steps once per fixed step.
  void Add(PhysicsScene& scene);
  void Remove(PhysicsScene& scene);
  size_t worldCount() const { return scenes_.size(); }

 private:
  void StepAll();

  Engine& engine_;
  Vector2 gravity_{0.0f, -9.81f};
  physics_backend::LayerCollisionMatrix matrix_;
  std::vector<PhysicsScene*> scenes_;
};

}  // namespace lancers
