// PhysicsWorld: bodies.

#include <algorithm>

#include <fmt/format.h>

#include "platform/physics_backend/PhysicsWorld.h"
#include "platform/physics_backend/internal/BodyMass.h"
#include "platform/physics_backend/internal/PhysicsWorldImpl.h"

namespace lancers::physics_backend {

using internal::BodyRecord;
using internal::IsFinite;
using internal::MissingMessage;
using internal::ToB2;
using internal::ToGlm;

namespace {

// Callers check the type with IsKnown first, so the return after the switch only covers values
// outside the enumeration.
b2BodyType ToB2(BodyType type) {
  switch (type) {
    case BodyType::Static:
      return b2_staticBody;
    case BodyType::Kinematic:
      return b2_kinematicBody;
    case BodyType::Dynamic:
      return b2_dynamicBody;
  }
  return b2_staticBody;
}

BodyType FromB2(b2BodyType type) {
  switch (type) {
    case b2_staticBody:
      return BodyType::Static;
    case b2_kinematicBody:
      return BodyType::Kinematic;
    case b2_dynamicBody:
      return BodyType::Dynamic;
  }
  return BodyType::Static;
}

// A cast can put any number into the enumeration, so a type from the caller is checked before it
// reaches the engine.
bool IsKnown(BodyType type) {
  return type == BodyType::Static || type == BodyType::Kinematic || type == BodyType::Dynamic;
}

// Empty when every number of the definition is usable.
std::string CheckBodyDef(const BodyDef& def) {
  // The checks run in order and the first fault found is the one returned.
  if (!IsKnown(def.type)) return fmt::format("type {} is unknown", static_cast<int>(def.type));
  if (!IsFinite(def.position) || !IsFinite(def.angle)) {
    return fmt::format("pose ({}, {}) angle {} is not finite", def.position.x, def.position.y,
                       def.angle);
  }
  if (!IsFinite(def.linearVelocity) || !IsFinite(def.angularVelocity)) {
    return "velocity is not finite";
  }
  // Zero and negative scales pass: a body may float or fall upwards.
  if (!IsFinite(def.gravityScale)) return "gravityScale is not finite";
  // The finite test is needed beside the sign test, because NaN < 0 is false and would slip
  // through.
  if (!IsFinite(def.linearDamping) || def.linearDamping < 0.0f || !IsFinite(def.angularDamping) ||
      def.angularDamping < 0.0f) {
    return fmt::format("damping {} / {} must be finite and not negative", def.linearDamping,
                       def.angularDamping);
  }
  // Zero is refused as well, since a dynamic body needs a mass to divide forces by.
  if (!IsFinite(def.mass) || def.mass <= 0.0f) {
    return fmt::format("mass {} must be finite and positive", def.mass);
  }
  return {};
}

}  // namespace

// The engine derives mass from fixture densities whenever it recomputes it, which would lose the
// mass the caller asked for. Call this after each engine call that does so; record.body must
// already be set.
void PhysicsWorld::Impl::RefreshMass(BodyRecord& record) {
  internal::ApplyTargetMass(*record.body, record.targetMass);
}

// Nothing is allocated until the definition has passed its checks, so a rejected call leaves the
// world as it was.
PhysicsResult<BodyId> PhysicsWorld::CreateBody(const BodyDef& def) {
  if (std::string fault = CheckBodyDef(def); !fault.empty()) {
    return impl->FailWith<BodyId>("PhysicsWorld::CreateBody: " + fault);
  }
  b2BodyDef engineDef;
  engineDef.type = ToB2(def.type);
  engineDef.position = ToB2(def.position);
  engineDef.angle = def.angle;
  engineDef.linearVelocity = ToB2(def.linearVelocity);
  engineDef.angularVelocity = def.angularVelocity;
  engineDef.linearDamping = def.linearDamping;
  engineDef.angularDamping = def.angularDamping;
  engineDef.gravityScale = def.gravityScale;
  engineDef.fixedRotation = def.fixedRotation;
  engineDef.bullet = def.bullet;
  engineDef.enabled = def.enabled;

  BodyRecord record;
  record.targetMass = def.mass;
  record.userData = def.userData;
  // The record is moved into its slot before the engine body exists, so the body pointer has to be
  // written to the stored copy. RefreshMass comes last because it needs both that pointer and
  // targetMass.
  const BodyId id = impl->bodies.Allocate(std::move(record));
  BodyRecord& stored = *impl->bodies.Get(id);
  stored.body = impl->world.CreateBody(&engineDef);
  impl->RefreshMass(stored);
  return id;
}

// Collects the handles first, then lets the engine destroy its objects, and frees the records
// last.
PhysicsResult<DestroyedBody> PhysicsWorld::DestroyBody(BodyId body) {
  BodyRecord* record = impl->bodies.Get(body);
  if (record == nullptr) {
    return impl->FailWith<DestroyedBody>(MissingMessage(body, "DestroyBody"));
  }
  DestroyedBody destroyed;
  // Must be read before the engine call, as GetBodyJoints walks the joint list of the living
  // engine body.
  destroyed.joints = GetBodyJoints(body);
  // A copy, because the record holding the original list is freed below.
  destroyed.shapes = record->shapes;
  // Marked before the engine destroys the body: that ends its touches and calls the contact
  // listener while the shape records still exist.
  for (ShapeId shape : destroyed.shapes) impl->shapes.Get(shape)->link->dying = true;

  // The neighbours are found through the body's contacts, which are gone after the next call.
  impl->WakeTouching(*record->body);
  // The engine takes the joints, touches and fixtures along with the body.
  impl->world.DestroyBody(record->body);
  // Only the record is freed; the engine joint has already gone with the body, so it must not be
  // destroyed again.
  for (JointId joint : destroyed.joints) impl->joints.Free(joint);
  for (ShapeId shape : destroyed.shapes) {
    // The recorder is told while the handle is still live; freeing the slot makes it stale.
    impl->recorder.ForgetShape(shape);
    impl->shapes.Free(shape);
  }
  impl->bodies.Free(body);
  return destroyed;
}

// Asks the table directly instead of using FindBody, because a stale handle is a normal answer
// here and not an error to report.
bool PhysicsWorld::BodyExists(BodyId body) const {
  return impl->bodies.Get(body) != nullptr;
}

PhysicsStatus PhysicsWorld::SetBodyType(BodyId body, BodyType type) {
  // The mutators look the record up with Get and leave the reporting to Fail, so a missing body is
  // reported once.
  BodyRecord* record = impl->bodies.Get(body);
  if (record == nullptr) return impl->Fail(MissingMessage(body, "SetBodyType"));
  if (!IsKnown(type)) {
    return impl->Fail(
        fmt::format("PhysicsWorld::SetBodyType: type {} is unknown", static_cast<int>(type)));
  }
  // Must come before SetType, which destroys the body's contacts and with them the way to its
  // neighbours.
  impl->WakeTouching(*record->body);
  record->body->SetType(ToB2(type));
  // SetType recomputes mass from densities. The target survives in the record: a body with target
  // 3 has mass 0 while kinematic and 3 again once dynamic.
  impl->RefreshMass(*record);
  // Builds contacts for the new type now, in place of those SetType dropped.
  impl->FindNewContactsNow();
  return PhysicsStatus::Ok();
}

// A missing body reads as Static, so use BodyExists to tell the two apart.
BodyType PhysicsWorld::GetBodyType(BodyId body) const {
  const BodyRecord* record = impl->FindBody(body, "GetBodyType");
  return record ? FromB2(record->body->GetType()) : BodyType::Static;
}

// Velocity is left alone, so a moving body carries on from its new place at the same speed.
PhysicsStatus PhysicsWorld::SetTransform(BodyId body, glm::vec2 position, float angle) {
  BodyRecord* record = impl->bodies.Get(body);
  if (record == nullptr) return impl->Fail(MissingMessage(body, "SetTransform"));
  if (!IsFinite(position) || !IsFinite(angle)) {
    return impl->Fail(
        fmt::format("PhysicsWorld::SetTransform: pose ({}, {}) angle {} of {} is "
                    "not finite",
                    position.x, position.y, angle, internal::Describe(body)));
  }
  // Bodies resting on it, a moved static one included, must notice it has gone.
  impl->WakeTouching(*record->body);
  record->body->SetTransform(ToB2(position), angle);
  record->body->SetAwake(true);
  // Without this, a call such as DestroyBody made before the next Step would not find, and so not
  // wake, the bodies at the new place.
  impl->FindNewContactsNow();
  return PhysicsStatus::Ok();
}

glm::vec2 PhysicsWorld::GetPosition(BodyId body) const {
  const BodyRecord* record = impl->FindBody(body, "GetPosition");
  return record ? ToGlm(record->body->GetPosition()) : glm::vec2(0.0f);
}

// The angle is not wrapped: after two full turns from 0 it reads about 12.57, not 0.
float PhysicsWorld::GetAngle(BodyId body) const {
  const BodyRecord* record = impl->FindBody(body, "GetAngle");
  return record ? record->body->GetAngle() : 0.0f;
}

BodyPose PhysicsWorld::GetPose(BodyId body) const {
  const BodyRecord* record = impl->FindBody(body, "GetPose");
  if (record == nullptr) return {};
  const b2Transform& transform = record->body->GetTransform();
  // Cosine and sine come from the engine's stored rotation, which saves the caller computing them
  // from the angle.
  return {ToGlm(transform.p), record->body->GetAngle(), transform.q.c, transform.q.s};
}

glm::vec2 PhysicsWorld::GetWorldCenterOfMass(BodyId body) const {
  const BodyRecord* record = impl->FindBody(body, "GetWorldCenterOfMass");
  return record ? ToGlm(record->body->GetWorldCenter()) : glm::vec2(0.0f);
}

PhysicsStatus PhysicsWorld::SetLinearVelocity(BodyId body, glm::vec2 velocity) {
  BodyRecord* record = impl->bodies.Get(body);
  if (record == nullptr) return impl->Fail(MissingMessage(body, "SetLinearVelocity"));
  if (!IsFinite(velocity)) {
    return impl->Fail(fmt::format("PhysicsWorld::SetLinearVelocity: ({}, {}) for {} is not finite",
                                  velocity.x, velocity.y, internal::Describe(body)));
  }
  // The engine wakes a sleeping body only for a velocity other than zero, and ignores the call for
  // a static one.
  record->body->SetLinearVelocity(ToB2(velocity));
  return PhysicsStatus::Ok();
}

glm::vec2 PhysicsWorld::GetLinearVelocity(BodyId body) const {
  const BodyRecord* record = impl->FindBody(body, "GetLinearVelocity");
  return record ? ToGlm(record->body->GetLinearVelocity()) : glm::vec2(0.0f);
}

PhysicsStatus PhysicsWorld::SetAngularVelocity(BodyId body, float radiansPerSecond) {
  BodyRecord* record = impl->bodies.Get(body);
  if (record == nullptr) return impl->Fail(MissingMessage(body, "SetAngularVelocity"));
  if (!IsFinite(radiansPerSecond)) {
    return impl->Fail(fmt::format("PhysicsWorld::SetAngularVelocity: {} for {} is not finite",
                                  radiansPerSecond, internal::Describe(body)));
  }
  record->body->SetAngularVelocity(radiansPerSecond);
  return PhysicsStatus::Ok();
}

float PhysicsWorld::GetAngularVelocity(BodyId body) const {
  const BodyRecord* record = impl->FindBody(body, "GetAngularVelocity");
  return record ? record->body->GetAngularVelocity() : 0.0f;
}

glm::vec2 PhysicsWorld::GetLinearVelocityAtPoint(BodyId body, glm::vec2 worldPoint) const {
  const BodyRecord* record = impl->FindBody(body, "GetLinearVelocityAtPoint");
  if (record == nullptr || !IsFinite(worldPoint)) return glm::vec2(0.0f);
  // Adds the spin about the centre of mass to the linear velocity. A body with no linear velocity
  // turning at 2 rad/s gives (0, 6) at a point 3 m to the right of that centre.
  return ToGlm(record->body->GetLinearVelocityFromWorldPoint(ToB2(worldPoint)));
}

namespace {

// The shared checks of the force and impulse calls, called every step for every pushed body.
bool PushIsFinite(glm::vec2 amount, glm::vec2 point) {
  // Calls without a point pass a zero vector, which is finite, so the amount alone decides.
  return IsFinite(amount) && IsFinite(point);
}

// Kept apart from the check so that text is formatted only after a failure. A torque fills both
// components of amount, so a NaN torque prints as (nan, nan) at (0, 0).
std::string PushFault(const char* call, BodyId body, glm::vec2 amount, glm::vec2 point) {
  return fmt::format("PhysicsWorld::{}: ({}, {}) at ({}, {}) for {} is not finite", call, amount.x,
                     amount.y, point.x, point.y, internal::Describe(body));
}

}  // namespace

PhysicsStatus PhysicsWorld::AddForce(BodyId body, glm::vec2 force) {
  BodyRecord* record = impl->bodies.Get(body);
  if (record == nullptr) return impl->Fail(MissingMessage(body, "AddForce"));
  if (!PushIsFinite(force, glm::vec2(0.0f)))
    return impl->Fail(PushFault("AddForce", body, force, glm::vec2(0.0f)));
  // Forces add up until Step clears them: (3, 0) and then (2, 0) act as (5, 0). The true wakes the
  // body, as the engine drops a force on a sleeping one.
  record->body->ApplyForceToCenter(ToB2(force), true);
  return PhysicsStatus::Ok();
}

PhysicsStatus PhysicsWorld::AddForceAtPoint(BodyId body, glm::vec2 force, glm::vec2 worldPoint) {
  BodyRecord* record = impl->bodies.Get(body);
  if (record == nullptr) return impl->Fail(MissingMessage(body, "AddForceAtPoint"));
  if (!PushIsFinite(force, worldPoint))
    return impl->Fail(PushFault("AddForceAtPoint", body, force, worldPoint));
  // Off the centre of mass the force also turns the body: (0, 10) applied 2 m to the right of it
  // adds a torque of 20.
  record->body->ApplyForce(ToB2(force), ToB2(worldPoint), true);
  return PhysicsStatus::Ok();
}

PhysicsStatus PhysicsWorld::AddTorque(BodyId body, float torque) {
  BodyRecord* record = impl->bodies.Get(body);
  if (record == nullptr) return impl->Fail(MissingMessage(body, "AddTorque"));
  // The single number is widened to a vector only to share the check and message of the force
  // calls.
  if (!PushIsFinite(glm::vec2(torque), glm::vec2(0.0f)))
    return impl->Fail(PushFault("AddTorque", body, glm::vec2(torque), glm::vec2(0.0f)));
  record->body->ApplyTorque(torque, true);
  return PhysicsStatus::Ok();
}

PhysicsStatus PhysicsWorld::ApplyLinearImpulse(BodyId body, glm::vec2 impulse) {
  BodyRecord* record = impl->bodies.Get(body);
  if (record == nullptr) return impl->Fail(MissingMessage(body, "ApplyLinearImpulse"));
  if (!PushIsFinite(impulse, glm::vec2(0.0f)))
    return impl->Fail(PushFault("ApplyLinearImpulse", body, impulse, glm::vec2(0.0f)));
  // The velocity changes by impulse divided by mass, so (6, 0) on a body of mass 3 adds 2 m/s at
  // once, without waiting for Step.
  record->body->ApplyLinearImpulseToCenter(ToB2(impulse), true);
  return PhysicsStatus::Ok();
}

PhysicsStatus PhysicsWorld::ApplyLinearImpulseAtPoint(BodyId body, glm::vec2 impulse,
                                                      glm::vec2 worldPoint) {
  BodyRecord* record = impl->bodies.Get(body);
  if (record == nullptr) return impl->Fail(MissingMessage(body, "ApplyLinearImpulseAtPoint"));
  if (!PushIsFinite(impulse, worldPoint))
    return impl->Fail(PushFault("ApplyLinearImpulseAtPoint", body, impulse, worldPoint));
  // The spin changes too, in proportion to the point's lever arm about the centre of mass; a point
  // at that centre gives the same result as ApplyLinearImpulse.
  record->body->ApplyLinearImpulse(ToB2(impulse), ToB2(worldPoint), true);
  return PhysicsStatus::Ok();
}

PhysicsStatus PhysicsWorld::ApplyAngularImpulse(BodyId body, float impulse) {
  BodyRecord* record = impl->bodies.Get(body);
  if (record == nullptr) return impl->Fail(MissingMessage(body, "ApplyAngularImpulse"));
  if (!PushIsFinite(glm::vec2(impulse), glm::vec2(0.0f)))
    return impl->Fail(PushFault("ApplyAngularImpulse", body, glm::vec2(impulse), glm::vec2(0.0f)));
  // Divided by the rotational inertia. A body with fixed rotation has an inverse inertia of zero,
  // so its spin does not change.
  record->body->ApplyAngularImpulse(impulse, true);
  return PhysicsStatus::Ok();
}

PhysicsStatus PhysicsWorld::SetGravityScale(BodyId body, float scale) {
  BodyRecord* record = impl->bodies.Get(body);
  if (record == nullptr) return impl->Fail(MissingMessage(body, "SetGravityScale"));
  if (!IsFinite(scale)) {
    return impl->Fail(fmt::format("PhysicsWorld::SetGravityScale: {} for {} is not finite", scale,
                                  internal::Describe(body)));
  }
  record->body->SetGravityScale(scale);
  // A sleeping body is not integrated, so without waking it the new scale would show no effect
  // until something else disturbed it.
  record->body->SetAwake(true);
  return PhysicsStatus::Ok();
}

float PhysicsWorld::GetGravityScale(BodyId body) const {
  const BodyRecord* record = impl->FindBody(body, "GetGravityScale");
  return record ? record->body->GetGravityScale() : 0.0f;
}

PhysicsStatus PhysicsWorld::SetLinearDamping(BodyId body, float damping) {
  BodyRecord* record = impl->bodies.Get(body);
  if (record == nullptr) return impl->Fail(MissingMessage(body, "SetLinearDamping"));
  if (!IsFinite(damping) || damping < 0.0f) {
    return impl->Fail(
        fmt::format("PhysicsWorld::SetLinearDamping: {} for {} must be finite and not negative",
                    damping, internal::Describe(body)));
  }
  // No wake is needed: a sleeping body has zero velocity, so there is nothing to damp.
  record->body->SetLinearDamping(damping);
  return PhysicsStatus::Ok();
}

float PhysicsWorld::GetLinearDamping(BodyId body) const {
  const BodyRecord* record = impl->FindBody(body, "GetLinearDamping");
  return record ? record->body->GetLinearDamping() : 0.0f;
}

PhysicsStatus PhysicsWorld::SetAngularDamping(BodyId body, float damping) {
  BodyRecord* record = impl->bodies.Get(body);
  if (record == nullptr) return impl->Fail(MissingMessage(body, "SetAngularDamping"));
  if (!IsFinite(damping) || damping < 0.0f) {
    return impl->Fail(
        fmt::format("PhysicsWorld::SetAngularDamping: {} for {} must be finite and not negative",
                    damping, internal::Describe(body)));
  }
  record->body->SetAngularDamping(damping);
  return PhysicsStatus::Ok();
}

float PhysicsWorld::GetAngularDamping(BodyId body) const {
  const BodyRecord* record = impl->FindBody(body, "GetAngularDamping");
  return record ? record->body->GetAngularDamping() : 0.0f;
}

PhysicsStatus PhysicsWorld::SetEnabled(BodyId body, bool enabled) {
  BodyRecord* record = impl->bodies.Get(body);
  if (record == nullptr) return impl->Fail(MissingMessage(body, "SetEnabled"));
  // Must run before the body is disabled, since that destroys its contacts; whatever rested on it
  // would otherwise be out of reach.
  if (!enabled) impl->WakeTouching(*record->body);
  record->body->SetEnabled(enabled);
  // A body may have been put to sleep before it was hidden; coming back it should react at once.
  if (enabled) record->body->SetAwake(true);
  return PhysicsStatus::Ok();
}

// False also stands for a missing body, as in the other yes-or-no getters here.
bool PhysicsWorld::IsEnabled(BodyId body) const {
  const BodyRecord* record = impl->FindBody(body, "IsEnabled");
  return record && record->body->IsEnabled();
}

PhysicsStatus PhysicsWorld::SetAwake(BodyId body, bool awake) {
  BodyRecord* record = impl->bodies.Get(body);
  if (record == nullptr) return impl->Fail(MissingMessage(body, "SetAwake"));
  // Putting a body to sleep also zeroes its velocities and discards forces added since the last
  // Step.
  record->body->SetAwake(awake);
  return PhysicsStatus::Ok();
}

bool PhysicsWorld::IsAwake(BodyId body) const {
  const BodyRecord* record = impl->FindBody(body, "IsAwake");
  return record && record->body->IsAwake();
}

PhysicsStatus PhysicsWorld::SetBullet(BodyId body, bool bullet) {
  BodyRecord* record = impl->bodies.Get(body);
  if (record == nullptr) return impl->Fail(MissingMessage(body, "SetBullet"));
  // The engine consults this flag only while continuous collision is on, so by default it has no
  // visible effect.
  record->body->SetBullet(bullet);
  return PhysicsStatus::Ok();
}

bool PhysicsWorld::IsBullet(BodyId body) const {
  const BodyRecord* record = impl->FindBody(body, "IsBullet");
  return record && record->body->IsBullet();
}

// When the flag changes, the engine also sets the angular velocity to zero, whether rotation is
// being locked or released.
PhysicsStatus PhysicsWorld::SetFixedRotation(BodyId body, bool fixedRotation) {
  BodyRecord* record = impl->bodies.Get(body);
  if (record == nullptr) return impl->Fail(MissingMessage(body, "SetFixedRotation"));
  // The engine recomputes mass from densities here, so the target is put back afterwards.
  record->body->SetFixedRotation(fixedRotation);
  impl->RefreshMass(*record);
  return PhysicsStatus::Ok();
}

bool PhysicsWorld::IsFixedRotation(BodyId body) const {
  const BodyRecord* record = impl->FindBody(body, "IsFixedRotation");
  return record && record->body->IsFixedRotation();
}

PhysicsStatus PhysicsWorld::SetMass(BodyId body, float mass) {
  BodyRecord* record = impl->bodies.Get(body);
  if (record == nullptr) return impl->Fail(MissingMessage(body, "SetMass"));
  if (!IsFinite(mass) || mass <= 0.0f) {
    return impl->Fail(fmt::format("PhysicsWorld::SetMass: {} for {} must be finite and positive",
                                  mass, internal::Describe(body)));
  }
  // Stored before RefreshMass, which reads it. A static or kinematic body keeps the number too,
  // and SetBodyType applies it if the body becomes dynamic.
  record->targetMass = mass;
  impl->RefreshMass(*record);
  return PhysicsStatus::Ok();
}

float PhysicsWorld::GetTargetMass(BodyId body) const {
  const BodyRecord* record = impl->FindBody(body, "GetTargetMass");
  return record ? record->targetMass : 0.0f;
}

// Reads the engine's value, while GetTargetMass reads the record; the two differ for bodies that
// are not dynamic.
float PhysicsWorld::GetMass(BodyId body) const {
  const BodyRecord* record = impl->FindBody(body, "GetMass");
  return record ? record->body->GetMass() : 0.0f;
}

float PhysicsWorld::GetInertia(BodyId body) const {
  const BodyRecord* record = impl->FindBody(body, "GetInertia");
  if (record == nullptr) return 0.0f;
  // The engine reports inertia about the body origin.
  const b2Vec2 centre = record->body->GetLocalCenter();
  // Parallel axis theorem: with mass 2, centre (0.5, 0) and 1.5 about the origin, the result is
  // 1.5 - 2 * 0.25 = 1. With fixed rotation the engine reports just the subtracted part, which
  // leaves 0.
  return record->body->GetInertia() - record->body->GetMass() * b2Dot(centre, centre);
}

PhysicsStatus PhysicsWorld::SetBodyUserData(BodyId body, uint64_t userData) {
  BodyRecord* record = impl->bodies.Get(body);
  if (record == nullptr) return impl->Fail(MissingMessage(body, "SetBodyUserData"));
  // Kept in the record and not interpreted here; changing it does not wake the body.
  record->userData = userData;
  return PhysicsStatus::Ok();
}

uint64_t PhysicsWorld::GetBodyUserData(BodyId body) const {
  const BodyRecord* record = impl->FindBody(body, "GetBodyUserData");
  return record ? record->userData : 0;
}

// Returns a copy, so the caller can remove shapes while looping over it.
std::vector<ShapeId> PhysicsWorld::GetBodyShapes(BodyId body) const {
  const BodyRecord* record = impl->FindBody(body, "GetBodyShapes");
  return record ? record->shapes : std::vector<ShapeId>{};
}

// Reads the engine's own joint list, since these are not taken from the body record. DestroyBody
// relies on this to learn which joint records to free.
std::vector<JointId> PhysicsWorld::GetBodyJoints(BodyId body) const {
  const BodyRecord* record = impl->FindBody(body, "GetBodyJoints");
  std::vector<JointId> result;
  if (record == nullptr) return result;
  for (b2JointEdge* edge = record->body->GetJointList(); edge; edge = edge->next) {
    // A joint's engine user data holds its slot index, not a pointer; HandleAt turns that index
    // back into a full handle.
    result.push_back(
        impl->joints.HandleAt(static_cast<uint32_t>(edge->joint->GetUserData().pointer)));
  }
  // The engine lists the newest joint first.
  std::reverse(result.begin(), result.end());
  return result;
}

}  // namespace lancers::physics_backend
