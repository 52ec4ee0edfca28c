/*
 * Runs the world-wide calls of PhysicsWorld on the Box2D world held in Impl, along with helpers
 * that other calls share. Step checks its numbers, runs the engine and has the recorder fill
 * lastEvents, which LastEvents hands out again. Rejected input goes through Report to the
 * reporter, and Fail also turns the message into an error status.
 */
#include "platform/physics_backend/PhysicsWorld.h"

#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "platform/physics_backend/internal/PhysicsWorldImpl.h"

namespace lancers::physics_backend {

namespace internal {

std::string Describe(BodyId body) {
  return fmt::format("body {}/{}", body.index, body.generation);
}
std::string Describe(ShapeId shape) {
  return fmt::format("shape {}/{}", shape.index, shape.generation);
}
std::string Describe(JointId joint) {
  return fmt::format("joint {}/{}", joint.index, joint.generation);
}

}  // namespace internal

// The engine keeps the addresses of filter and recorder, so Impl must not move while the world is
// in use. Box2D starts with continuous physics on, hence the explicit switch.
PhysicsWorld::Impl::Impl(glm::vec2 gravity) : world(internal::ToB2(gravity)) {
  world.SetContactFilter(&filter);
  world.SetContactListener(&recorder);
  world.SetContinuousPhysics(false);
}

// The engine hands out its contact manager as const, hence the cast. Creating contacts at once,
// not in the next Step, lets WakeTouching find the new neighbours of a body just moved.
void PhysicsWorld::Impl::FindNewContactsNow() {
  const_cast<b2ContactManager&>(world.GetContactManager()).FindNewContacts();
}

// The contact list also holds pairs whose bounding boxes merely overlap, so near neighbours may
// wake too. Call this before a change that drops the contacts.
void PhysicsWorld::Impl::WakeTouching(b2Body& body) {
  body.SetAwake(true);
  for (b2ContactEdge* edge = body.GetContactList(); edge; edge = edge->next) {
    edge->other->SetAwake(true);
  }
}

void PhysicsWorld::Impl::Report(const std::string& message) {
  if (reporter) reporter(message);
}

PhysicsStatus PhysicsWorld::Impl::Fail(std::string message) {
  Report(message);
  return PhysicsStatus::Error(std::move(message));
}

// Reports a missing handle itself, so a caller that went on to call Fail would report it twice.
internal::ShapeRecord* PhysicsWorld::Impl::FindShape(ShapeId shape, const char* call) {
  internal::ShapeRecord* record = shapes.Get(shape);
  if (record == nullptr) Report(internal::MissingMessage(shape, call));
  return record;
}

internal::JointRecord* PhysicsWorld::Impl::FindJoint(JointId joint, const char* call) {
  internal::JointRecord* record = joints.Get(joint);
  if (record == nullptr) Report(internal::MissingMessage(joint, call));
  return record;
}

PhysicsWorld::PhysicsWorld(glm::vec2 gravity) : impl(std::make_unique<Impl>(gravity)) {
  if (!internal::IsFinite(gravity)) {
    impl->world.SetGravity(b2Vec2(0.0f, -9.81f));
  }
}

PhysicsWorld::~PhysicsWorld() = default;

const std::vector<ContactEvent>& PhysicsWorld::Step(float dt, int velocityIterations,
                                                    int positionIterations) {
  if (!std::isfinite(dt) || dt < 0.0f || velocityIterations < 1 || positionIterations < 1) {
    impl->Report(fmt::format(
        "PhysicsWorld::Step: dt {} must be finite and not negative, iterations {} and {} at "
        "least 1",
        dt, velocityIterations, positionIterations));
    // Cleared so that a rejected call does not hand out the previous Step's events a second time.
    impl->lastEvents.clear();
    return impl->lastEvents;
  }
  impl->world.Step(dt, velocityIterations, positionIterations);
  // Must precede TakeEvents, so that carried touches not made again end in this Step's events.
  impl->recorder.SettleCarried();
  impl->recorder.TakeEvents(impl->lastEvents);
  return impl->lastEvents;
}

const std::vector<ContactEvent>& PhysicsWorld::LastEvents() const {
  return impl->lastEvents;
}

PhysicsStatus PhysicsWorld::SetGravity(glm::vec2 gravity) {
  if (!internal::IsFinite(gravity)) {
    return impl->Fail(
        fmt::format("PhysicsWorld::SetGravity: ({}, {}) is not finite", gravity.x, gravity.y));
  }
  impl->world.SetGravity(internal::ToB2(gravity));
  return PhysicsStatus::Ok();
}

glm::vec2 PhysicsWorld::GetGravity() const {
  return internal::ToGlm(impl->world.GetGravity());
}

void PhysicsWorld::SetContinuousCollision(bool enabled) {
  impl->world.SetContinuousPhysics(enabled);
}

bool PhysicsWorld::IsContinuousCollision() const {
  return impl->world.GetContinuousPhysics();
}

PhysicsStatus PhysicsWorld::SetLayerCollisionMatrix(const LayerCollisionMatrix& matrix) {
  for (int i = 0; i < kPhysicsLayerCount; ++i) {
    // Compares each pair above the diagonal with its mirror: if row 2 has bit 5 set but row 5 has
    // bit 2 clear, i = 2 and j = 5 fail and the old matrix stays in force.
    for (int j = i + 1; j < kPhysicsLayerCount; ++j) {
      const bool ij = (matrix[i] >> j) & 1u;
      const bool ji = (matrix[j] >> i) & 1u;
      if (ij != ji) {
        return impl->Fail(fmt::format(
            "PhysicsWorld::SetLayerCollisionMatrix: not symmetric: layer {} {} layer {}, but "
            "layer {} {} layer {}",
            i, ij ? "collides with" : "ignores", j, j, ji ? "collides with" : "ignores", i));
      }
    }
  }
  impl->filter.SetMatrix(matrix);
  for (b2Body* body = impl->world.GetBodyList(); body; body = body->GetNext()) {
    body->SetAwake(true);
    for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
      // Marks existing contacts for a new filter check and touches the proxies, so pairs the old
      // matrix kept apart can be found below.
      fixture->Refilter();
    }
  }
  impl->FindNewContactsNow();
  return PhysicsStatus::Ok();
}

const LayerCollisionMatrix& PhysicsWorld::GetLayerCollisionMatrix() const {
  return impl->filter.Matrix();
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
  return impl->filter.LayersCollide(layerA, layerB);
}

void PhysicsWorld::SetErrorReporter(ErrorReporter reporter) {
  impl->reporter = std::move(reporter);
}

size_t PhysicsWorld::BodyCount() const {
  return impl->bodies.Size();
}
size_t PhysicsWorld::ShapeCount() const {
  return impl->shapes.Size();
}
size_t PhysicsWorld::JointCount() const {
  return impl->joints.Size();
}

}  // namespace lancers::physics_backend
