#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/physics_backend/PhysicsWorld.h"

namespace lancers {

class Collider2D;
class Component;
class Engine;
class FixedJoint2D;
class Rigidbody2D;

// The physics world of one scene, made on first use and destroyed with the scene. The
// PhysicsSystem steps it once per fixed step; each step syncs transforms into bodies, advances
// the world, writes body poses back and then dispatches the contacts that began.
class PhysicsScene : public SceneService {
 public:
  explicit PhysicsScene(Scene& scene);
  ~PhysicsScene() override;

  // The world of the component's scene; null for objects outside a running scene.
  static PhysicsScene* For(const Component& component);

  physics_backend::PhysicsWorld& world() { return world_; }
  Scene& scene() { return scene_; }

  void Step(float dt);

  // The colliders whose shapes contain the world point, on a layer in `layerMask` (bit per
  // layer), in a fixed order. Hidden objects and disabled colliders have no shape and are
  // never found.
  std::vector<Collider2D*> CollidersAt(Vector2 point, uint32_t layerMask = 0xFFFFFFFFu) const;

 private:
  friend class Rigidbody2D;
  friend class Collider2D;
  friend class FixedJoint2D;

  void AddBody(Rigidbody2D& body);
  void RemoveBody(Rigidbody2D& body);
  void AddStatic(Collider2D& collider);
  void RemoveStatic(Collider2D& collider);
  void AddJoint(physics_backend::JointId joint, FixedJoint2D& component);
  void ForgetJoint(physics_backend::JointId joint);
  // The joints went with a destroyed body: their components go too.
  void DropJoints(const std::vector<physics_backend::JointId>& joints);
  void SortBodies();
  void RebuildChanged();
  Collider2D* ColliderOf(physics_backend::ShapeId shape) const;
  void Dispatch(const std::vector<physics_backend::ContactEvent>& events);

  Scene& scene_;
  Engine* engine_;
  physics_backend::PhysicsWorld world_;
  std::vector<Rigidbody2D*> bodies_;
  std::vector<Collider2D*> statics_;
  std::vector<Collider2D*> staticsCopy_;
  std::unordered_map<uint64_t, FixedJoint2D*> joints_;
  std::vector<FixedJoint2D*> jointList_;  // the same, in the order they were welded
  std::vector<Collider2D*> changed_;
  std::vector<FixedJoint2D*> rewelds_;
  std::vector<physics_backend::ContactEvent> events_;
  bool bodiesUnsorted_ = false;
  bool anyMirrorFlipped_ = false;
};

}  // namespace lancers
