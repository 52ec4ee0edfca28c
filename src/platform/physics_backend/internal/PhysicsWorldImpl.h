#pragma once
#include <cmath>

// Internal to the physics back-end: includes the engine's headers.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "platform/physics_backend/PhysicsWorld.h"
#include "platform/physics_backend/internal/ContactRecorder.h"
#include "platform/physics_backend/internal/FixtureLink.h"
#include "platform/physics_backend/internal/LayerContactFilter.h"
#include "platform/physics_backend/internal/SlotPool.h"

namespace lancers::physics_backend {

namespace internal {

struct BodyRecord {
  b2Body* body = nullptr;
  float targetMass = 1.0f;
  uint64_t userData = 0;
  std::vector<ShapeId> shapes;  // in the order they were added
};

struct ShapeRecord {
  BodyId body;
  std::vector<b2Fixture*> fixtures;
  std::unique_ptr<FixtureLink> link;
  uint64_t userData = 0;
};

struct JointRecord {
  b2Joint* joint = nullptr;
  BodyId bodyA;
  BodyId bodyB;
};

// Called on every push and pose read: inline, so a step does not pay a call for each.
inline b2Vec2 ToB2(glm::vec2 v) {
  return b2Vec2(v.x, v.y);
}
inline glm::vec2 ToGlm(b2Vec2 v) {
  return glm::vec2(v.x, v.y);
}
inline bool IsFinite(glm::vec2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}
inline bool IsFinite(float v) {
  return std::isfinite(v);
}
std::string Describe(BodyId body);
std::string Describe(ShapeId shape);
std::string Describe(JointId joint);

// Handles travel through the engine's user data as their 64-bit keys.
template <typename Tag>
PhysicsHandle<Tag> HandleFromKey(uint64_t key) {
  return PhysicsHandle<Tag>{static_cast<uint32_t>(key & 0xFFFFFFFFu),
                            static_cast<uint32_t>(key >> 32)};
}

template <typename Tag>
std::string MissingMessage(PhysicsHandle<Tag> handle, const char* call) {
  return "PhysicsWorld::" + std::string(call) + ": " + Describe(handle) +
         " does not exist (null or destroyed)";
}

}  // namespace internal

struct PhysicsWorld::Impl {
  explicit Impl(glm::vec2 gravity);

  // Reports a rejected call and hands back its status.
  PhysicsStatus Fail(std::string message);
  template <typename T>
  PhysicsResult<T> FailWith(std::string message) {
    Report(message);
    return PhysicsResult<T>::Error(std::move(message));
  }
  void Report(const std::string& message);

  // Null, after reporting, when the handle names nothing alive. For getters; mutators look up
  // directly and return Fail(MissingMessage(...)).
  // Inline: the pose write-back looks up every moving body at every step.
  internal::BodyRecord* FindBody(BodyId body, const char* call) {
    internal::BodyRecord* record = bodies.Get(body);
    if (record == nullptr) Report(internal::MissingMessage(body, call));
    return record;
  }
  internal::ShapeRecord* FindShape(ShapeId shape, const char* call);
  internal::JointRecord* FindJoint(JointId joint, const char* call);

  // Turns engine pieces into one logical shape on the body and refreshes the body's mass.
  PhysicsResult<ShapeId> AttachShape(BodyId body, const ShapeDef& def,
                                     const std::vector<const b2Shape*>& pieces, const char* call);
  // Checks a ShapeDef's numbers; empty when fine.
  std::string CheckShapeDef(const ShapeDef& def);
  void RefreshMass(internal::BodyRecord& record);
  // The engine pairs up moved or refiltered fixtures only at the end of a step, which would let
  // them pass through each other for one step; pairing them now makes the change count at the
  // very next step. It calls nothing but our filter.
  void FindNewContactsNow();
  // Wakes the body and every body touching it. A sleeping body is not simulated, so without this
  // one resting on a floor that is removed, moved or filtered away would hang in the air.
  void WakeTouching(b2Body& body);
  void RemoveShapeRecord(ShapeId shape, internal::ShapeRecord& record);

  // Declared before the world so they outlive it.
  internal::LayerContactFilter filter;
  internal::ContactRecorder recorder;
  b2World world;
  internal::SlotPool<internal::BodyRecord, BodyTag> bodies;
  internal::SlotPool<internal::ShapeRecord, ShapeTag> shapes;
  internal::SlotPool<internal::JointRecord, JointTag> joints;
  std::vector<ContactEvent> lastEvents;
  ErrorReporter reporter;
};

}  // namespace lancers::physics_backend
