#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/physics_backend/BodyDef.h"
#include "platform/physics_backend/BodyPose.h"
#include "platform/physics_backend/BodyType.h"
#include "platform/physics_backend/ContactEvent.h"
#include "platform/physics_backend/DestroyedBody.h"
#include "platform/physics_backend/PhysicsBounds.h"
#include "platform/physics_backend/PhysicsHandle.h"
#include "platform/physics_backend/PhysicsLayers.h"
#include "platform/physics_backend/PhysicsResult.h"
#include "platform/physics_backend/PhysicsStatus.h"
#include "platform/physics_backend/ShapeDef.h"

namespace lancers::physics_backend {

// The 2D physics service of one scene: bodies, shapes and welds addressed by handles.
//
// Usage: create bodies, add shapes to them, weld bodies together, then call Step once per fixed
// frame and handle the contact events it returns. Nothing of yours runs inside Step, so any call
// is allowed while handling its events.
//
// Units are metres, kilograms, seconds and radians; y points up. Positions are of a body's
// origin; linear velocity is that of its centre of mass. Shape geometry is given in the body's
// own frame.
//
// A null or stale handle (its object already destroyed) and bad numbers never crash: mutators
// return an error status, creators an error result, getters a zero value, and every such call
// is also passed to the error reporter if one is set. Identical call sequences give bit-identical
// results.
class PhysicsWorld {
 public:
  using ErrorReporter = std::function<void(const std::string& message)>;

  // A non-finite gravity falls back to the default.
  explicit PhysicsWorld(glm::vec2 gravity = glm::vec2(0.0f, -9.81f));
  ~PhysicsWorld();
  // The engine keeps pointers into the world, so it stays where it was made.
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // --- World ---

  // Advances the simulation. The returned events (all that happened since the previous Step,
  // including ends caused by calls made in between) stay valid until the next Step. A bad dt or
  // iteration count leaves the world untouched and returns no events.
  const std::vector<ContactEvent>& Step(float dt = 0.02f, int velocityIterations = 8,
                                        int positionIterations = 3);
  const std::vector<ContactEvent>& LastEvents() const;

  PhysicsStatus SetGravity(glm::vec2 gravity);
  glm::vec2 GetGravity() const;

  // Continuous collision stops fast bodies from passing through static ones (and bullets through
  // anything) by sub-stepping them to the moment of impact. That sub-step ignores joints, so a
  // welded assembly hitting the floor bends at its welds for a step. Off by default: welds stay
  // rigid, and fast thin bodies may pass through thin static ones.
  void SetContinuousCollision(bool enabled);
  bool IsContinuousCollision() const;

  // Rejects a matrix that is not symmetric. Existing touches are re-checked at the next Step.
  PhysicsStatus SetLayerCollisionMatrix(const LayerCollisionMatrix& matrix);
  const LayerCollisionMatrix& GetLayerCollisionMatrix() const;
  bool LayersCollide(int layerA, int layerB) const;

  // Receives the message of every rejected call; pass an empty function to stop.
  void SetErrorReporter(ErrorReporter reporter);

  size_t BodyCount() const;
  size_t ShapeCount() const;
  size_t JointCount() const;

  // --- Bodies ---

  [[nodiscard]] PhysicsResult<BodyId> CreateBody(const BodyDef& def);
  // Destroys the body with its shapes and every joint attached to it, and lists them.
  PhysicsResult<DestroyedBody> DestroyBody(BodyId body);
  bool BodyExists(BodyId body) const;

  // Pose is kept. Velocity is kept too, except that a static body stops. Wakes the body.
  PhysicsStatus SetBodyType(BodyId body, BodyType type);
  BodyType GetBodyType(BodyId body) const;

  // Teleports the body's origin and wakes it.
  PhysicsStatus SetTransform(BodyId body, glm::vec2 position, float angle);
  glm::vec2 GetPosition(BodyId body) const;
  float GetAngle(BodyId body) const;
  BodyPose GetPose(BodyId body) const;
  glm::vec2 GetWorldCenterOfMass(BodyId body) const;

  // Velocities and forces are ignored by static bodies; forces also by kinematic ones.
  PhysicsStatus SetLinearVelocity(BodyId body, glm::vec2 velocity);
  glm::vec2 GetLinearVelocity(BodyId body) const;
  PhysicsStatus SetAngularVelocity(BodyId body, float radiansPerSecond);
  float GetAngularVelocity(BodyId body) const;
  // Velocity of the body's material at a world point.
  glm::vec2 GetLinearVelocityAtPoint(BodyId body, glm::vec2 worldPoint) const;

  // Forces and torques act during the next Step only; impulses change velocity at once.
  PhysicsStatus AddForce(BodyId body, glm::vec2 force);
  PhysicsStatus AddForceAtPoint(BodyId body, glm::vec2 force, glm::vec2 worldPoint);
  PhysicsStatus AddTorque(BodyId body, float torque);
  PhysicsStatus ApplyLinearImpulse(BodyId body, glm::vec2 impulse);
  PhysicsStatus ApplyLinearImpulseAtPoint(BodyId body, glm::vec2 impulse, glm::vec2 worldPoint);
  PhysicsStatus ApplyAngularImpulse(BodyId body, float impulse);

  PhysicsStatus SetGravityScale(BodyId body, float scale);
  float GetGravityScale(BodyId body) const;
  PhysicsStatus SetLinearDamping(BodyId body, float damping);
  float GetLinearDamping(BodyId body) const;
  PhysicsStatus SetAngularDamping(BodyId body, float damping);
  float GetAngularDamping(BodyId body) const;

  // A disabled body is out of the simulation: it neither moves, collides nor drives its joints.
  PhysicsStatus SetEnabled(BodyId body, bool enabled);
  bool IsEnabled(BodyId body) const;
  PhysicsStatus SetAwake(BodyId body, bool awake);
  bool IsAwake(BodyId body) const;
  PhysicsStatus SetBullet(BodyId body, bool bullet);
  bool IsBullet(BodyId body) const;
  PhysicsStatus SetFixedRotation(BodyId body, bool fixedRotation);
  bool IsFixedRotation(BodyId body) const;

  // The mass a dynamic body keeps whatever its shapes (default 1).
  PhysicsStatus SetMass(BodyId body, float mass);
  float GetTargetMass(BodyId body) const;
  // The simulated mass: the target for a dynamic body, 0 for static and kinematic ones.
  float GetMass(BodyId body) const;
  // Rotational inertia about the centre of mass; 0 with fixed rotation or when not dynamic.
  float GetInertia(BodyId body) const;

  PhysicsStatus SetBodyUserData(BodyId body, uint64_t userData);
  uint64_t GetBodyUserData(BodyId body) const;
  std::vector<ShapeId> GetBodyShapes(BodyId body) const;
  std::vector<JointId> GetBodyJoints(BodyId body) const;

  // --- Shapes ---
  // One shape is one collider; it may be built of several engine pieces but touches as one.

  // size is the full width and height; angle turns the box about its centre.
  [[nodiscard]] PhysicsResult<ShapeId> AddBox(BodyId body, const ShapeDef& def, glm::vec2 centre,
                                              glm::vec2 size, float angle = 0.0f);
  [[nodiscard]] PhysicsResult<ShapeId> AddCircle(BodyId body, const ShapeDef& def, glm::vec2 centre,
                                                 float radius);
  // Any simple polygon in either winding; concave ones are split into convex pieces.
  [[nodiscard]] PhysicsResult<ShapeId> AddPolygon(BodyId body, const ShapeDef& def,
                                                  std::span<const glm::vec2> points);
  // One shape of convex pieces as DecomposeIntoConvexPieces gives them, mapped by any affine map
  // of the caller's (either winding): an outline split once can be built at many scales. Pieces
  // the map squeezes too thin are left out; none left is an error.
  [[nodiscard]] PhysicsResult<ShapeId> AddConvexPieces(
      BodyId body, const ShapeDef& def, std::span<const std::vector<glm::vec2>> pieces);
  // A pill of full size `size`: round ends top and bottom when vertical, left and right when not.
  // A pill no longer than it is wide is a circle.
  [[nodiscard]] PhysicsResult<ShapeId> AddCapsule(BodyId body, const ShapeDef& def,
                                                  glm::vec2 centre, glm::vec2 size, bool vertical,
                                                  float angle = 0.0f);
  PhysicsStatus RemoveShape(ShapeId shape);
  // Removes `shape` in favour of `replacement`, the same collider built anew (other size,
  // scale or settings): its touches carry over. A touch the replacement still makes at the next
  // Step begins no second time; one it no longer makes ends then.
  PhysicsStatus ReplaceShape(ShapeId shape, ShapeId replacement);
  bool ShapeExists(ShapeId shape) const;
  BodyId GetShapeBody(ShapeId shape) const;
  int GetShapePieceCount(ShapeId shape) const;

  // Takes effect for new and existing touches at the next Step.
  PhysicsStatus SetShapeLayer(ShapeId shape, int layer);
  int GetShapeLayer(ShapeId shape) const;
  // Also changes the body's mass distribution, as sensors weigh nothing.
  PhysicsStatus SetShapeSensor(ShapeId shape, bool isSensor);
  bool IsShapeSensor(ShapeId shape) const;
  PhysicsStatus SetShapeFriction(ShapeId shape, float friction);
  float GetShapeFriction(ShapeId shape) const;
  PhysicsStatus SetShapeBounciness(ShapeId shape, float bounciness);
  float GetShapeBounciness(ShapeId shape) const;
  PhysicsStatus SetShapeUserData(ShapeId shape, uint64_t userData);
  uint64_t GetShapeUserData(ShapeId shape) const;
  // World bounds of the shape as it is now.
  PhysicsBounds GetShapeBounds(ShapeId shape) const;
  // The shapes of enabled bodies that contain the world point, on a layer whose bit is set in
  // `layerMask`, each once, in handle order (repeatable run to run); sensors included.
  std::vector<ShapeId> QueryPoint(glm::vec2 point, uint32_t layerMask = 0xFFFFFFFFu) const;

  // --- Joints ---

  // Welds b to a rigidly in their current relative pose. Welded bodies do not collide with each
  // other. The weld never breaks; it rests while either body is disabled.
  [[nodiscard]] PhysicsResult<JointId> CreateWeld(BodyId a, BodyId b);
  PhysicsStatus DestroyJoint(JointId joint);
  bool JointExists(JointId joint) const;
  BodyId GetJointBodyA(JointId joint) const;
  BodyId GetJointBodyB(JointId joint) const;

  // The engine-side state, defined in internal/PhysicsWorldImpl.h. Benchmarks read it to step a
  // raw Box2D copy beside the world; game code never needs it.
  struct Impl;
  Impl& internals() { return *impl; }

 private:
  std::unique_ptr<Impl> impl;
};

}  // namespace lancers::physics_backend
