#include "platform/physics/PhysicsScene.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/system/Log.h"

namespace lancers {

namespace {

PhysicsSystem& SystemOf(Scene& scene) {
  return scene.engine()->Service<PhysicsSystem>();
}

int DepthOf(const GameObject& object) {
  int depth = 0;
  for (const GameObject* o = object.parent(); o; o = o->parent()) ++depth;
  return depth;
}

// Every behaviour on the collider's object and, if it is another one, on its body's object.
void CollectReceivers(Collider2D& collider, std::vector<Ref<Behaviour>>& out) {
  auto add = [&out](GameObject& object) {
    for (auto& component : object.components())
      if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) out.emplace_back(behaviour);
  };
  add(collider.gameObject());
  Rigidbody2D* body = collider.attachedRigidbody();
  if (body && &body->gameObject() != &collider.gameObject()) add(body->gameObject());
}

void SendCollision(Collider2D& self, Collider2D& other, const physics::ContactEvent& event,
                   float sign) {
  Collision2D collision;
  collision.collider = &self;
  collision.otherCollider = &other;
  collision.rigidbody = self.attachedRigidbody();
  collision.otherRigidbody = other.attachedRigidbody();
  collision.gameObject = &other.gameObject();
  collision.transform = &other.transform();
  collision.relativeVelocity = event.relativeVelocity * sign;
  collision.point = event.point;
  collision.normal = event.normal * sign;
  std::vector<Ref<Behaviour>> receivers;
  CollectReceivers(self, receivers);
  Ref<Collider2D> selfRef(&self), otherRef(&other);
  for (auto& receiver : receivers) {
    // A handler may destroy either side at once; the rest of the call is then meaningless.
    if (!selfRef || !otherRef) return;
    if (receiver) receiver->OnCollisionEnter2D(collision);
  }
}

void SendTrigger(Collider2D& self, Collider2D& other) {
  std::vector<Ref<Behaviour>> receivers;
  CollectReceivers(self, receivers);
  Ref<Collider2D> selfRef(&self), otherRef(&other);
  for (auto& receiver : receivers) {
    if (!selfRef || !otherRef) return;
    if (receiver) receiver->OnTriggerEnter2D(other);
  }
}

}  // namespace

PhysicsScene::PhysicsScene(Scene& scene)
    : scene_(scene), engine_(scene.engine()), world_(SystemOf(scene).gravity()) {
  PhysicsSystem& system = SystemOf(scene);
  world_.SetLayerCollisionMatrix(system.layerMatrix());
  world_.SetErrorReporter(
      [](const std::string& message) { Log::EngineWarn("physics: " + message); });
  system.Add(*this);
}

PhysicsScene::~PhysicsScene() {
  if (PhysicsSystem* system = engine_->FindService<PhysicsSystem>()) system->Remove(*this);
  // Objects that left the scene (kept across loads) lose their handles; enabling them again
  // builds them anew in their current scene.
  for (Rigidbody2D* body : bodies_) {
    for (Collider2D* collider : body->colliders_) {
      collider->scene_ = nullptr;
      collider->body_ = nullptr;
      collider->shape_ = {};
      collider->attached_ = false;
    }
    body->colliders_.clear();
    body->scene_ = nullptr;
    body->body_ = {};
  }
  for (Collider2D* collider : statics_) {
    collider->scene_ = nullptr;
    collider->shape_ = {};
    collider->ownBody_ = {};
    collider->attached_ = false;
  }
  for (auto& [key, joint] : joints_) {
    joint->scene_ = nullptr;
    joint->joint_ = {};
    joint->anchor_ = {};
  }
}

PhysicsScene* PhysicsScene::For(const Component& component) {
  Scene* scene = component.gameObject().scene();
  if (!scene || !scene->engine()) return nullptr;
  return &scene->Service<PhysicsScene>();
}

void PhysicsScene::Step(float dt) {
  if (bodiesUnsorted_) SortBodies();
  for (Rigidbody2D* body : bodies_) body->PushTransform();
  RebuildChanged();
  // A moved static collider with a new scale is rebuilt, which re-lists it; walk a copy.
  if (!statics_.empty()) {
    staticsCopy_ = statics_;
    for (Collider2D* collider : staticsCopy_) collider->SyncStatic();
  }
  for (Rigidbody2D* body : bodies_) body->BeginMove(dt);
  events_ = world_.Step(dt, PhysicsSystem::kVelocityIterations, PhysicsSystem::kPositionIterations);
  // Parents before children, so a child's local pose is taken under its parent's new pose.
  for (Rigidbody2D* body : bodies_) {
    body->EndMove();
    body->PullTransform();
  }
  Dispatch(events_);
}

void PhysicsScene::RebuildChanged() {
  // Fields set by code since the last step: rebuild those colliders, re-weld those joints.
  changed_.clear();
  for (Rigidbody2D* body : bodies_)
    for (Collider2D* collider : body->colliders_)
      if (!collider->FieldsUnchanged()) changed_.push_back(collider);
  for (Collider2D* collider : statics_)
    if (!collider->FieldsUnchanged()) changed_.push_back(collider);
  for (Collider2D* collider : changed_) collider->Attach();
  // Welds of mirrored or unmirrored bodies are made again at the mirrored relative pose, once
  // every body has been moved to its new place.
  rewelds_.clear();
  for (FixedJoint2D* joint : jointList_) {
    bool flipped = false;
    if (anyMirrorFlipped_) {
      Rigidbody2D* own = joint->attachedRigidbody();
      flipped =
          (own && own->mirrorFlipped_) || (joint->weldedTo_ && joint->weldedTo_->mirrorFlipped_);
    }
    if (flipped || joint->connectedBody.get() != joint->weldedTo_) rewelds_.push_back(joint);
  }
  for (FixedJoint2D* joint : rewelds_) joint->Connect();
  if (anyMirrorFlipped_) {
    for (Rigidbody2D* body : bodies_) body->mirrorFlipped_ = false;
    anyMirrorFlipped_ = false;
  }
}

void PhysicsScene::AddBody(Rigidbody2D& body) {
  body.depth_ = DepthOf(body.gameObject());
  if (!bodies_.empty() && bodies_.back()->depth_ > body.depth_) bodiesUnsorted_ = true;
  bodies_.push_back(&body);
}

void PhysicsScene::RemoveBody(Rigidbody2D& body) {
  bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &body), bodies_.end());
}

void PhysicsScene::AddStatic(Collider2D& collider) {
  statics_.push_back(&collider);
}

void PhysicsScene::RemoveStatic(Collider2D& collider) {
  statics_.erase(std::remove(statics_.begin(), statics_.end(), &collider), statics_.end());
}

void PhysicsScene::AddJoint(physics::JointId joint, FixedJoint2D& component) {
  joints_[joint.Key()] = &component;
  jointList_.push_back(&component);
}

void PhysicsScene::ForgetJoint(physics::JointId joint) {
  auto it = joints_.find(joint.Key());
  if (it == joints_.end()) return;
  jointList_.erase(std::remove(jointList_.begin(), jointList_.end(), it->second), jointList_.end());
  joints_.erase(it);
}

void PhysicsScene::DropJoints(const std::vector<physics::JointId>& joints) {
  for (physics::JointId joint : joints) {
    auto it = joints_.find(joint.Key());
    if (it == joints_.end()) continue;
    FixedJoint2D* component = it->second;
    joints_.erase(it);
    jointList_.erase(std::remove(jointList_.begin(), jointList_.end(), component),
                     jointList_.end());
    component->Forget();
    Destroy(component);
  }
}

void PhysicsScene::SortBodies() {
  for (Rigidbody2D* body : bodies_) body->depth_ = DepthOf(body->gameObject());
  std::stable_sort(bodies_.begin(), bodies_.end(), [](const Rigidbody2D* a, const Rigidbody2D* b) {
    return a->depth_ < b->depth_;
  });
  bodiesUnsorted_ = false;
}

Collider2D* PhysicsScene::ColliderOf(physics::ShapeId shape) const {
  if (!world_.ShapeExists(shape)) return nullptr;
  return reinterpret_cast<Collider2D*>(static_cast<uintptr_t>(world_.GetShapeUserData(shape)));
}

void PhysicsScene::Dispatch(const std::vector<physics::ContactEvent>& events) {
  using Kind = physics::ContactEvent::Kind;
  for (const physics::ContactEvent& event : events) {
    if (event.kind != Kind::CollisionBegin && event.kind != Kind::TriggerBegin) continue;
    // Looked up per event: an earlier handler may have removed either collider.
    Collider2D* a = ColliderOf(event.shapeA);
    Collider2D* b = ColliderOf(event.shapeB);
    if (!a || !b) continue;
    if (event.kind == Kind::CollisionBegin) {
      SendCollision(*a, *b, event, 1.0f);
      a = ColliderOf(event.shapeA);
      b = ColliderOf(event.shapeB);
      if (a && b) SendCollision(*b, *a, event, -1.0f);
    } else {
      SendTrigger(*a, *b);
      a = ColliderOf(event.shapeA);
      b = ColliderOf(event.shapeB);
      if (a && b) SendTrigger(*b, *a);
    }
  }
}

}  // namespace lancers
