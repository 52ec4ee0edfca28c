// PhysicsWorld: joints.

#include <fmt/format.h>

#include "platform/physics_backend/PhysicsWorld.h"
#include "platform/physics_backend/internal/PhysicsWorldImpl.h"

namespace lancers::physics_backend {

using internal::BodyRecord;
using internal::Describe;
using internal::JointRecord;
using internal::MissingMessage;

PhysicsResult<JointId> PhysicsWorld::CreateWeld(BodyId a, BodyId b) {
  BodyRecord* recordA = impl->bodies.Get(a);
  if (recordA == nullptr) return impl->FailWith<JointId>(MissingMessage(a, "CreateWeld"));
  BodyRecord* recordB = impl->bodies.Get(b);
  if (recordB == nullptr) return impl->FailWith<JointId>(MissingMessage(b, "CreateWeld"));
  if (a == b) {
    return impl->FailWith<JointId>(
        fmt::format("PhysicsWorld::CreateWeld: cannot weld {} to itself", Describe(a)));
  }
  b2Body* bodyA = recordA->body;
  b2Body* bodyB = recordB->body;

  // Anchored at b's origin in the pose the two bodies have right now.
  b2WeldJointDef def;
  def.bodyA = bodyA;
  def.bodyB = bodyB;
  def.localAnchorA = bodyA->GetLocalPoint(bodyB->GetPosition());
  def.localAnchorB = b2Vec2_zero;
  def.referenceAngle = bodyB->GetAngle() - bodyA->GetAngle();
  def.stiffness = 0.0f;  // rigid
  def.damping = 0.0f;
  def.collideConnected = false;

  JointRecord record;
  record.bodyA = a;
  record.bodyB = b;
  const JointId id = impl->joints.Allocate(record);
  def.userData.pointer = static_cast<uintptr_t>(id.index);
  impl->joints.Get(id)->joint = impl->world.CreateJoint(&def);
  return id;
}

PhysicsStatus PhysicsWorld::DestroyJoint(JointId joint) {
  JointRecord* record = impl->joints.Get(joint);
  if (record == nullptr) return impl->Fail(MissingMessage(joint, "DestroyJoint"));
  b2Body* bodyB = record->joint->GetBodyB();
  impl->world.DestroyJoint(record->joint);
  impl->joints.Free(joint);
  // The engine only pairs fixtures again once they move out of their padded bounds, so pieces
  // that overlapped while welded would pass through each other for a while. Re-pair them now.
  for (b2Fixture* fixture = bodyB->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
    fixture->Refilter();
  }
  impl->FindNewContactsNow();
  return PhysicsStatus::Ok();
}

bool PhysicsWorld::JointExists(JointId joint) const {
  return impl->joints.Get(joint) != nullptr;
}

BodyId PhysicsWorld::GetJointBodyA(JointId joint) const {
  const JointRecord* record = impl->FindJoint(joint, "GetJointBodyA");
  return record ? record->bodyA : BodyId{};
}

BodyId PhysicsWorld::GetJointBodyB(JointId joint) const {
  const JointRecord* record = impl->FindJoint(joint, "GetJointBodyB");
  return record ? record->bodyB : BodyId{};
}

}  // namespace lancers::physics_backend
