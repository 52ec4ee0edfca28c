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

// Whether Destroy has been asked for the collider, its object or any parent of it.
bool DestroyAsked(const Collider2D& collider) {
  if (collider.IsDestroyRequested()) return true;
  for (const GameObject* o = &collider.gameObject(); o; o = o->parent())
    if (o->IsDestroyRequested()) return true;
  return false;
}

// A contact side as the dispatch sees it: gone once its shape is (destroyed, disabled or
// rebuilt), or once a handler of this dispatch asked to destroy it, so that "destroy my
// collider" means no second touch even within the same step.
struct Side {
  Ref<Collider2D> collider;
  physics_backend::ShapeId shape;
  bool askedBefore = false;
  bool gone() const {
    return !collider || collider->shapeId() != shape || (!askedBefore && DestroyAsked(*collider));
  }
};

void SendCollision(const Side& self, const Side& other, const physics_backend::ContactEvent& event,
                   float sign) {
  Collider2D& selfCollider = *self.collider;
  Collider2D& otherCollider = *other.collider;
  Collision2D collision;
  collision.collider = &selfCollider;
  collision.otherCollider = &otherCollider;
  collision.rigidbody = selfCollider.attachedRigidbody();
  collision.otherRigidbody = otherCollider.attachedRigidbody();
  collision.gameObject = &otherCollider.gameObject();
  collision.transform = &otherCollider.transform();
  collision.relativeVelocity = event.relativeVelocity * sign;
  collision.point = event.point;
  collision.normal = event.normal * sign;
  const std::vector<Ref<Behaviour>>& receivers = selfCollider.ContactReceivers();
  for (size_t i = 0;; ++i) {
    // A handler may destroy either side (and with it the list); the rest of the call is then
    // meaningless.
    if (self.gone() || other.gone() || i >= receivers.size()) return;
    if (Behaviour* receiver = receivers[i].get()) receiver->OnCollisionEnter2D(collision);
  }
}

void SendTrigger(const Side& self, const Side& other) {
  const std::vector<Ref<Behaviour>>& receivers = self.collider->ContactReceivers();
  for (size_t i = 0;; ++i) {
    if (self.gone() || other.gone() || i >= receivers.size()) return;
    if (Behaviour* receiver = receivers[i].get()) receiver->OnTriggerEnter2D(*other.collider);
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
      collider->rebuildQueued_ = false;
      collider->orphaned_ = true;
    }
    body->colliders_.clear();
    body->orphaned_ = !body->destroying_;
    body->carriedVelocity_ = world_.GetLinearVelocity(body->body_);
    body->carriedAngularVelocity_ = world_.GetAngularVelocity(body->body_);
    body->scene_ = nullptr;
    body->body_ = {};
  }
  for (Collider2D* collider : statics_) {
    collider->scene_ = nullptr;
    collider->shape_ = {};
    collider->ownBody_ = {};
    collider->attached_ = false;
    collider->rebuildQueued_ = false;
  }
  for (auto& [key, joint] : joints_) {
    joint->scene_ = nullptr;
    joint->joint_ = {};
    joint->anchor_ = {};
    joint->orphaned_ = true;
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
  // Colliders whose geometry code set since the last step; each rebuild takes it off the list.
  while (!changed_.empty()) {
    Collider2D* collider = changed_.back();
    changed_.pop_back();
    collider->rebuildQueued_ = false;
    collider->Attach();
  }
  if (!anyMirrorFlipped_) return;
  // Welds of mirrored or unmirrored bodies are made again at the mirrored relative pose, once
  // every body has been moved to its new place.
  rewelds_.clear();
  for (FixedJoint2D* joint : jointList_) {
    Rigidbody2D* own = joint->attachedRigidbody();
    if ((own && own->mirrorFlipped_) || (joint->weldedTo_ && joint->weldedTo_->mirrorFlipped_))
      rewelds_.push_back(joint);
  }
  for (FixedJoint2D* joint : rewelds_) joint->Connect();
  for (Rigidbody2D* body : bodies_) body->mirrorFlipped_ = false;
  anyMirrorFlipped_ = false;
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

void PhysicsScene::AddJoint(physics_backend::JointId joint, FixedJoint2D& component) {
  joints_[joint.Key()] = &component;
  jointList_.push_back(&component);
}

void PhysicsScene::ForgetJoint(physics_backend::JointId joint) {
  auto it = joints_.find(joint.Key());
  if (it == joints_.end()) return;
  jointList_.erase(std::remove(jointList_.begin(), jointList_.end(), it->second), jointList_.end());
  joints_.erase(it);
}

void PhysicsScene::DropJoints(const std::vector<physics_backend::JointId>& joints) {
  for (physics_backend::JointId joint : joints) {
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

std::vector<Collider2D*> PhysicsScene::CollidersAt(Vector2 point, uint32_t layerMask) const {
  std::vector<Collider2D*> found;
  for (physics_backend::ShapeId shape : world_.QueryPoint(point, layerMask))
    if (Collider2D* collider = ColliderOf(shape)) found.push_back(collider);
  return found;
}

Collider2D* PhysicsScene::ColliderOf(physics_backend::ShapeId shape) const {
  if (!world_.ShapeExists(shape)) return nullptr;
  return reinterpret_cast<Collider2D*>(static_cast<uintptr_t>(world_.GetShapeUserData(shape)));
}

void PhysicsScene::Dispatch(const std::vector<physics_backend::ContactEvent>& events) {
  using Kind = physics_backend::ContactEvent::Kind;
  // Which sides were already on their way out before any handler ran: a delayed Destroy from an
  // earlier frame leaves a collider in play until it takes effect.
  std::vector<std::pair<Side, Side>> sides(events.size());
  for (size_t i = 0; i < events.size(); ++i) {
    const physics_backend::ContactEvent& event = events[i];
    if (event.kind != Kind::CollisionBegin && event.kind != Kind::TriggerBegin) continue;
    Collider2D* a = ColliderOf(event.shapeA);
    Collider2D* b = ColliderOf(event.shapeB);
    if (!a || !b) continue;
    sides[i] = {Side{Ref<Collider2D>(a), event.shapeA, DestroyAsked(*a)},
                Side{Ref<Collider2D>(b), event.shapeB, DestroyAsked(*b)}};
  }
  for (size_t i = 0; i < events.size(); ++i) {
    const physics_backend::ContactEvent& event = events[i];
    const auto& [a, b] = sides[i];
    // Skipped events have no collider; an earlier handler may have removed either one.
    if (a.gone() || b.gone()) continue;
    if (event.kind == Kind::CollisionBegin) {
      SendCollision(a, b, event, 1.0f);
      if (!a.gone() && !b.gone()) SendCollision(b, a, event, -1.0f);
    } else if (event.kind == Kind::TriggerBegin) {
      SendTrigger(a, b);
      if (!a.gone() && !b.gone()) SendTrigger(b, a);
    }
  }
}

}  // namespace lancers
