#include "platform/physics/Rigidbody2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/PhysicsPose.h"
#include "platform/physics/PhysicsScene.h"

namespace lancers {

namespace {

constexpr float kRadians = 0.017453292519943295f;

}  // namespace

Rigidbody2D::~Rigidbody2D() {
  // Normally gone in OnDestroy; this covers bodies made for a component never awoken.
  // The object may be half torn down here: leave the colliders to themselves.
  if (scene_) Teardown(false);
}

physics_backend::PhysicsWorld* Rigidbody2D::World() const {
  return scene_ && !body_.IsNull() ? &scene_->world() : nullptr;
}

physics_backend::PhysicsWorld* Rigidbody2D::Live() const {
  // A body whose world went with its old scene is built anew by any call on it.
  if (orphaned_) const_cast<Rigidbody2D*>(this)->EnsureBody();
  return World();
}

physics_backend::PhysicsWorld* Rigidbody2D::Built() {
  // Forces come for every driven body at every step: a live body goes straight through.
  if (body_.IsNull() || orphaned_) EnsureBody();
  return World();
}

physics_backend::BodyId Rigidbody2D::EnsureBody() {
  if (!body_.IsNull() || destroying_) return body_;
  scene_ = PhysicsScene::For(*this);
  if (!scene_) return body_;
  Matrix4 world = transform().localToWorldMatrix();
  syncedStamp_ = transform().worldStamp();
  syncedZ_ = world[3].z;
  scale_ = physics_pose::ScaleOf(world);
  PhysicsPose pose = physics_pose::FromMatrix(world);
  physics_backend::BodyDef def;
  bodyType_ = bodyType();
  def.type = bodyType_;
  def.position = pose.position;
  def.angle = pose.angle;
  def.gravityScale = gravityScale_;
  def.linearDamping = drag_;
  def.angularDamping = angularDrag_;
  def.mass = mass_;
  def.fixedRotation = freezeRotation_;
  def.enabled = simulated_ && gameObject().activeInHierarchy();
  def.userData = reinterpret_cast<uintptr_t>(this);
  // Brought back after its old world went: it moves on as it moved there.
  def.linearVelocity = carriedVelocity_;
  def.angularVelocity = carriedAngularVelocity_;
  auto created = scene_->world().CreateBody(def);
  if (!created) return body_;
  body_ = created.Value();
  bool wasOrphaned = orphaned_;
  orphaned_ = false;
  carriedVelocity_ = {0, 0};
  carriedAngularVelocity_ = 0;
  pulledPosition_ = pose.position;
  pulledAngle_ = pose.angle;
  scene_->AddBody(*this);
  AdoptColliders();
  if (wasOrphaned)
    for (FixedJoint2D* joint : gameObject().GetComponents<FixedJoint2D>())
      if (joint->orphaned_ && joint->isActiveAndEnabled()) joint->Connect();
  return body_;
}

void Rigidbody2D::AdoptColliders() {
  // Colliders enabled before this body existed were static (or on a parent body); they are ours.
  for (Collider2D* collider : gameObject().GetComponentsInChildren<Collider2D>(false)) {
    // Attached elsewhere (static, or on a parent body), or left without a shape when the old
    // world of a kept object went.
    bool lost = collider->orphaned_ && collider->isActiveAndEnabled();
    if ((!collider->attached_ && !lost) || collider->body_ == this) continue;
    Rigidbody2D* owner = nullptr;
    for (GameObject* o = &collider->gameObject(); o && !owner; o = o->parent()) {
      for (Rigidbody2D* candidate : o->GetComponents<Rigidbody2D>())
        if (!candidate->destroying_) {
          owner = candidate;
          break;
        }
    }
    if (owner == this) collider->Attach();
  }
}

ShapeFrame Rigidbody2D::FrameOf(const Transform& target) const {
  if (&target == &transform()) return physics_pose::OfScale(scale_);
  return physics_pose::Between(transform().localToWorldMatrix(), target.localToWorldMatrix());
}

void Rigidbody2D::OnEnable() {
  EnsureBody();
  if (physics_backend::PhysicsWorld* world = World()) {
    world->SetEnabled(body_, simulated_);
    WakeWelded();
  }
}

void Rigidbody2D::OnDisable() {
  if (physics_backend::PhysicsWorld* world = World()) {
    world->SetEnabled(body_, false);
    WakeWelded();
  }
}

void Rigidbody2D::WakeWelded() {
  // A body resting on a weld must notice the weld going slack or coming back.
  physics_backend::PhysicsWorld& world = scene_->world();
  for (physics_backend::JointId joint : world.GetBodyJoints(body_)) {
    for (physics_backend::BodyId other : {world.GetJointBodyA(joint), world.GetJointBodyB(joint)})
      if (other != body_ && world.IsEnabled(other)) world.SetAwake(other, true);
  }
}

void Rigidbody2D::OnDestroy() {
  Teardown(true);
}

void Rigidbody2D::Teardown(bool reattachColliders) {
  destroying_ = true;
  if (!scene_) return;
  PhysicsScene* scene = scene_;
  std::vector<Ref<Collider2D>> orphans(colliders_.begin(), colliders_.end());
  for (Collider2D* collider : std::vector<Collider2D*>(colliders_)) collider->Detach();
  if (!body_.IsNull()) {
    auto destroyed = scene->world().DestroyBody(body_);
    body_ = {};
    if (destroyed) scene->DropJoints(destroyed.Value().joints);
  }
  scene->RemoveBody(*this);
  scene_ = nullptr;
  // Colliders that stay (this component alone was destroyed) fall to a parent body or static.
  if (!reattachColliders) return;
  for (auto& collider : orphans)
    if (collider && collider->isActiveAndEnabled() && !collider->IsDestroyRequested())
      collider->Attach();
}

void Rigidbody2D::OnParentChanged() {
  if (scene_) scene_->bodiesUnsorted_ = true;
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  bodyType_ = type;
  kinematicFlag_ = type == RigidbodyType2D::Kinematic;
  if (physics_backend::PhysicsWorld* world = Live()) world->SetBodyType(body_, type);
}

void Rigidbody2D::SetIsKinematic(bool kinematic) {
  SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

void Rigidbody2D::SetMass(float mass) {
  if (!(mass > 0) || !(mass <= kMaxMass)) return;
  mass_ = mass;
  if (physics_backend::PhysicsWorld* world = Live()) world->SetMass(body_, mass);
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (physics_backend::PhysicsWorld* world = Live()) world->SetGravityScale(body_, scale);
}

void Rigidbody2D::SetDrag(float drag) {
  drag_ = std::max(drag, 0.0f);
  if (physics_backend::PhysicsWorld* world = Live()) world->SetLinearDamping(body_, drag_);
}

void Rigidbody2D::SetAngularDrag(float drag) {
  angularDrag_ = std::max(drag, 0.0f);
  if (physics_backend::PhysicsWorld* world = Live()) world->SetAngularDamping(body_, angularDrag_);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
  freezeRotation_ = freeze;
  if (physics_backend::PhysicsWorld* world = Live()) world->SetFixedRotation(body_, freeze);
}

void Rigidbody2D::SetSimulated(bool simulated) {
  simulated_ = simulated;
  if (physics_backend::PhysicsWorld* world = Live())
    world->SetEnabled(body_, simulated && gameObject().activeInHierarchy());
}

Vector2 Rigidbody2D::velocity() const {
  physics_backend::PhysicsWorld* world = Live();
  return world ? world->GetLinearVelocity(body_) : Vector2(0, 0);
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
  if (physics_backend::PhysicsWorld* world = Built()) world->SetLinearVelocity(body_, velocity);
}

float Rigidbody2D::angularVelocity() const {
  physics_backend::PhysicsWorld* world = Live();
  return world ? world->GetAngularVelocity(body_) / kRadians : 0.0f;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (physics_backend::PhysicsWorld* world = Built())
    world->SetAngularVelocity(body_, degreesPerSecond * kRadians);
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
  physics_backend::PhysicsWorld* world = Built();
  if (!world) return;
  if (mode == ForceMode2D::Impulse)
    world->ApplyLinearImpulse(body_, force);
  else
    world->AddForce(body_, force);
}

void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode) {
  physics_backend::PhysicsWorld* world = Built();
  if (!world) return;
  if (mode == ForceMode2D::Impulse)
    world->ApplyLinearImpulseAtPoint(body_, force, worldPoint);
  else
    world->AddForceAtPoint(body_, force, worldPoint);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  physics_backend::PhysicsWorld* world = Built();
  if (!world) return;
  if (mode == ForceMode2D::Impulse)
    world->ApplyAngularImpulse(body_, torque);
  else
    world->AddTorque(body_, torque);
}

Vector2 Rigidbody2D::position() const {
  physics_backend::PhysicsWorld* world = Live();
  return world ? world->GetPosition(body_) : Vector2(transform().position());
}

float Rigidbody2D::rotation() const {
  physics_backend::PhysicsWorld* world = Live();
  if (!world) return physics_pose::FromMatrix(transform().localToWorldMatrix()).angle / kRadians;
  return world->GetAngle(body_) / kRadians;
}

Vector2 Rigidbody2D::worldCenterOfMass() const {
  physics_backend::PhysicsWorld* world = Live();
  return world ? world->GetWorldCenterOfMass(body_) : position();
}

void Rigidbody2D::MovePosition(Vector2 target) {
  physics_backend::PhysicsWorld* world = Built();
  if (!world) return;
  if (bodyType() == RigidbodyType2D::Kinematic) {
    movePosition_ = target;
    return;
  }
  world->SetTransform(body_, target, world->GetAngle(body_));
}

void Rigidbody2D::MoveRotation(float degrees) {
  physics_backend::PhysicsWorld* world = Built();
  if (!world) return;
  if (bodyType() == RigidbodyType2D::Kinematic) {
    moveRotation_ = degrees * kRadians;
    return;
  }
  world->SetTransform(body_, world->GetPosition(body_), degrees * kRadians);
}

bool Rigidbody2D::IsAwake() const {
  physics_backend::PhysicsWorld* world = Live();
  return world && world->IsAwake(body_);
}

void Rigidbody2D::WakeUp() {
  if (physics_backend::PhysicsWorld* world = Live()) world->SetAwake(body_, true);
}

void Rigidbody2D::PushTransform() {
  // Colliders on child objects are rebuilt when code changed the transforms between them and
  // the body.
  if (childColliders_) {
    std::vector<Collider2D*> moved;  // a rebuild re-lists the collider: collect them first
    for (Collider2D* collider : colliders_)
      if (&collider->transform() != &transform() && collider->LocalToBody() != collider->toBody_)
        moved.push_back(collider);
    for (Collider2D* collider : moved) collider->Attach();
  }
  // Nothing was set on the transform or above it since the two last agreed.
  const Transform& t = transform();
  uint64_t stamp = t.worldStamp();
  if (stamp == syncedStamp_) return;
  syncedStamp_ = stamp;
  Matrix4 world = t.localToWorldMatrix();
  syncedZ_ = world[3].z;
  PhysicsPose pose = physics_pose::FromMatrix(world);
  scene_->world().SetTransform(body_, pose.position, pose.angle);
  pulledPosition_ = pose.position;
  pulledAngle_ = pose.angle;
  Vector3 scale = physics_pose::ScaleOf(world);
  if (scale != scale_) {
    // A mirror turned on or off changes the relative poses of welded bodies too.
    if ((scale.x < 0) != (scale_.x < 0)) {
      mirrorFlipped_ = true;
      scene_->anyMirrorFlipped_ = true;
    }
    scale_ = scale;
    for (Collider2D* collider : std::vector<Collider2D*>(colliders_)) collider->Attach();
  }
}

void Rigidbody2D::StartMove(float dt) {
  physics_backend::PhysicsWorld& world = scene_->world();
  savedVelocity_ = world.GetLinearVelocity(body_);
  savedAngularVelocity_ = world.GetAngularVelocity(body_);
  if (movePosition_)
    world.SetLinearVelocity(body_, (*movePosition_ - world.GetPosition(body_)) / dt);
  if (moveRotation_) world.SetAngularVelocity(body_, (*moveRotation_ - world.GetAngle(body_)) / dt);
  movePosition_.reset();
  moveRotation_.reset();
  moving_ = true;
}

void Rigidbody2D::FinishMove() {
  moving_ = false;
  scene_->world().SetLinearVelocity(body_, savedVelocity_);
  scene_->world().SetAngularVelocity(body_, savedAngularVelocity_);
}

void Rigidbody2D::PullTransform() {
  if (bodyType() == RigidbodyType2D::Static) return;
  physics_backend::BodyPose pose = scene_->world().GetPose(body_);
  if (pose.position == pulledPosition_ && pose.angle == pulledAngle_) return;
  pulledPosition_ = pose.position;
  pulledAngle_ = pose.angle;
  // The world pose goes in through the transform's own setters: under a parent they find the
  // local values from the parent's cached world matrix, mirror included.
  Transform& t = transform();
  t.SetPositionAndRotation(Vector3(pose.position, syncedZ_),
                           physics_pose::TurnOf(pose.cos, pose.sin));
  syncedStamp_ = t.worldStamp();
}

}  // namespace lancers
