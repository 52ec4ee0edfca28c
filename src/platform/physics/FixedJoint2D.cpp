/*
 * Creates and removes a weld between this object's body and a partner, or a static anchor body
 * when there is no partner. Connect starts by clearing the old weld and records scene_ only once
 * the new one exists, so a set scene_ marks a weld to undo. Disconnect destroys the weld itself,
 * while Forget handles one the world has already destroyed.
 */
#include "platform/physics/FixedJoint2D.h"

#include <fmt/format.h>

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsPose.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/system/Log.h"

namespace lancers {

FixedJoint2D::~FixedJoint2D() {
  Disconnect();
}

void FixedJoint2D::OnEnable() {
  // A weld that only rested while the object was hidden still has its handle and is kept, with its
  // relative pose.
  if (joint_.IsNull()) Connect();
}

void FixedJoint2D::OnDisable() {
  // An object being hidden only rests the weld (its body is disabled); switching the component
  // off removes it.
  if (gameObject().activeInHierarchy()) Disconnect();
}

void FixedJoint2D::OnDestroy() {
  // OnDisable can leave the weld in place on an inactive object, so it is removed here.
  Disconnect();
}

void FixedJoint2D::SetConnectedBody(Rigidbody2D* body) {
  Disconnect();
  connectedBody_ = body;
  // When inactive, the new partner is only stored; OnEnable makes the weld later.
  if (isActiveAndEnabled()) Connect();
}

bool FixedJoint2D::isWelded() const {
  return scene_ && !joint_.IsNull() && scene_->world().JointExists(joint_);
}

void FixedJoint2D::Connect() {
  Disconnect();
  orphaned_ = false;
  Rigidbody2D* own = attachedRigidbody();
  if (!own) return;
  physics_backend::BodyId a = own->EnsureBody();
  if (a.IsNull()) return;
  PhysicsScene* scene = own->scene_;
  physics_backend::PhysicsWorld& world = scene->world();
  // The weld takes the poses the transforms have now, even if code moved them since the step.
  own->PushTransform();
  physics_backend::BodyId b;
  if (Rigidbody2D* other = connectedBody_.get()) {
    b = other->EnsureBody();
    if (b.IsNull() || other->scene_ != scene) {
      Log::EngineWarn(fmt::format("FixedJoint2D on \"{}\": the connected body is not in its scene",
                                  gameObject().name));
      return;
    }
    other->PushTransform();
  } else {
    physics_backend::BodyDef def;
    def.type = physics_backend::BodyType::Static;
    // The anchor takes the body's current pose, so the weld holds it where it is.
    def.position = world.GetPosition(a);
    def.angle = world.GetAngle(a);
    auto created = world.CreateBody(def);
    if (!created) return;
    b = anchor_ = created.Value();
  }
  auto weld = world.CreateWeld(b, a);
  if (!weld) {
    Log::EngineWarn(fmt::format("FixedJoint2D on \"{}\": {}", gameObject().name, weld.Message()));
    // With scene_ still null, Disconnect would return early and never free this anchor.
    if (!anchor_.IsNull()) world.DestroyBody(anchor_);
    anchor_ = {};
    return;
  }
  scene_ = scene;
  joint_ = weld.Value();
  weldedTo_ = connectedBody_.get();
  scene_->AddJoint(joint_, *this);
}

void FixedJoint2D::Disconnect() {
  if (!scene_) return;
  physics_backend::PhysicsWorld& world = scene_->world();
  if (!joint_.IsNull()) {
    // The scene drops its entry before the joint goes, while the handle is still known.
    scene_->ForgetJoint(joint_);
    if (world.JointExists(joint_)) world.DestroyJoint(joint_);
  }
  if (!anchor_.IsNull()) world.DestroyBody(anchor_);
  joint_ = {};
  anchor_ = {};
  scene_ = nullptr;
}

void FixedJoint2D::Forget() {
  joint_ = {};
  if (scene_ && !anchor_.IsNull()) scene_->world().DestroyBody(anchor_);
  anchor_ = {};
  scene_ = nullptr;
}

}  // namespace lancers
