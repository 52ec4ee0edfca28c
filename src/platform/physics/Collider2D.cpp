/*
 * Ties a collider component to a shape in the physics world. Enabling attaches: Build finds the
 * owning Rigidbody2D or makes a static body, then the subclass's BuildShape adds the geometry.
 * Material, trigger and layer setters write straight to the live shape, while geometry changes
 * queue the collider with the scene for a rebuild through Attach. Unlist is the shared step that
 * takes the collider off the scene's and body's lists before a shape is replaced or removed.
 */
#include "platform/physics/Collider2D.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsPose.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/system/Log.h"

namespace lancers {

// Detach does nothing when already detached, so destruction after a disable is harmless.
Collider2D::~Collider2D() {
  Detach();
}

void Collider2D::OnEnable() {
  Attach();
}
void Collider2D::OnDisable() {
  Detach();
}

void Collider2D::OnLayerChanged() {
  if (!scene_ || shape_.IsNull()) return;
  physics_backend::PhysicsWorld& world = scene_->world();
  world.SetShapeLayer(shape_, gameObject().layer());
  // A resting body would not look at its touches again until something woke it.
  physics_backend::BodyId body = world.GetShapeBody(shape_);
  if (world.GetBodyType(body) != physics_backend::BodyType::Static && world.IsEnabled(body))
    world.SetAwake(body, true);
}

// A new parent can mean a different owning body and a different frame, so the shape is built again
// from scratch.
void Collider2D::OnParentChanged() {
  if (attached_) Attach();
}

void Collider2D::Rebuild() {
  if (attached_) Attach();
}

void Collider2D::SetTrigger(bool trigger) {
  isTrigger_ = trigger;
  if (scene_ && !shape_.IsNull()) scene_->world().SetShapeSensor(shape_, trigger);
}

void Collider2D::SetOffset(Vector2 offset) {
  if (offset == offset_) return;
  offset_ = offset;
  ShapeChanged();
}

void Collider2D::SetFriction(float friction) {
  // Written as a negated test so that NaN is refused along with negative values.
  if (!(friction >= 0)) return;
  friction_ = friction;
  if (scene_ && !shape_.IsNull()) scene_->world().SetShapeFriction(shape_, friction);
}

void Collider2D::SetBounciness(float bounciness) {
  if (!(bounciness >= 0)) return;
  bounciness_ = bounciness;
  if (scene_ && !shape_.IsNull()) scene_->world().SetShapeBounciness(shape_, bounciness);
}

void Collider2D::ShapeChanged() {
  // The flag keeps the collider on the scene's list at most once: setting offset and then size
  // before a step queues one rebuild. A detached collider needs none, since attaching reads the
  // current fields.
  if (!attached_ || rebuildQueued_ || !scene_) return;
  rebuildQueued_ = true;
  scene_->changed_.push_back(this);
}

Bounds2D Collider2D::bounds() const {
  if (!scene_ || shape_.IsNull()) return {};
  return scene_->world().GetShapeBounds(shape_);
}

void Collider2D::Attach() {
  // A rebuild keeps the old shape until the new one stands, so that the touches it has carry
  // over: a collider that changes scale while resting on the floor does not land again.
  PhysicsScene* previousScene = attached_ ? scene_ : nullptr;
  // Unlist clears these handles, so they are copied first; the old shape and body stay in the
  // world until the end of this method.
  physics_backend::ShapeId previousShape = shape_;
  physics_backend::BodyId previousBody = ownBody_;
  Unlist();
  Build();
  if (!previousScene) return;
  physics_backend::PhysicsWorld& world = previousScene->world();
  if (world.ShapeExists(previousShape)) {
    // Touches can carry over only within one world and only if a new shape was built; otherwise
    // the old shape is just removed.
    if (previousScene == scene_ && !shape_.IsNull())
      world.ReplaceShape(previousShape, shape_);
    else
      world.RemoveShape(previousShape);
  }
  // The old static body goes last, after its shape has been replaced or removed.
  if (!previousBody.IsNull()) world.DestroyBody(previousBody);
}

void Collider2D::Build() {
  orphaned_ = false;
  scene_ = PhysicsScene::For(*this);
  if (!scene_) return;
  physics_backend::PhysicsWorld& world = scene_->world();
  // The Rigidbody2D on this object or the nearest parent, skipping one being destroyed.
  Rigidbody2D* owner = nullptr;
  // Starts at this object and climbs, so the nearest usable body wins.
  for (GameObject* o = &gameObject(); o && !owner; o = o->parent())
    for (Rigidbody2D* candidate : o->GetComponents<Rigidbody2D>())
      if (!candidate->destroying_) {
        owner = candidate;
        break;
      }
  physics_backend::BodyId body;
  ShapeFrame frame;
  if (owner) {
    body = owner->EnsureBody();
    if (body.IsNull()) return;
    frame = owner->FrameOf(transform());
    body_ = owner;
    // Needs body_ set just above; without it LocalToBody returns identity.
    toBody_ = LocalToBody();
    owner->colliders_.push_back(this);
    if (&owner->transform() != &transform()) owner->childColliders_ = true;
  } else {
    staticWorld_ = transform().localToWorldMatrix();
    staticStamp_ = transform().worldStamp();
    PhysicsPose pose = physics_pose::FromMatrix(staticWorld_);
    physics_backend::BodyDef def;
    def.type = physics_backend::BodyType::Static;
    def.position = pose.position;
    def.angle = pose.angle;
    auto created = world.CreateBody(def);
    if (!created) return;
    ownBody_ = body = created.Value();
    // The static body already carries position and angle, so the frame holds only the scale;
    // otherwise the turn would count twice.
    frame = physics_pose::OfScale(physics_pose::ScaleOf(staticWorld_));
    scene_->AddStatic(*this);
  }
  // Set before the shape is built: if BuildShape fails, the collider stays attached with a null
  // shape, and a later geometry change or Rebuild tries again.
  attached_ = true;
  physics_backend::ShapeDef def;
  def.isSensor = isTrigger_;
  def.layer = gameObject().layer();
  def.friction = friction_;
  def.bounciness = bounciness_;
  // The shape carries a raw pointer to this collider, so it must not outlive it.
  def.userData = reinterpret_cast<uintptr_t>(this);
  auto shape = BuildShape(world, body, def, frame);
  if (shape)
    shape_ = shape.Value();
  else
    Log::EngineWarn(
        fmt::format("{} on \"{}\": {}", typeName(), gameObject().name, shape.Message()));
}

void Collider2D::Detach() {
  if (!attached_) return;
  PhysicsScene* scene = scene_;
  physics_backend::ShapeId shape = shape_;
  physics_backend::BodyId ownBody = ownBody_;
  Unlist();
  if (!scene) return;
  physics_backend::PhysicsWorld& world = scene->world();
  if (!shape.IsNull() && world.ShapeExists(shape)) world.RemoveShape(shape);
  if (!ownBody.IsNull()) world.DestroyBody(ownBody);
}

void Collider2D::Unlist() {
  if (!attached_) return;
  attached_ = false;
  // Leaving the entry would let the scene reach a collider that is detached or already destroyed.
  if (rebuildQueued_ && scene_) std::erase(scene_->changed_, this);
  rebuildQueued_ = false;
  if (scene_ && !ownBody_.IsNull()) scene_->RemoveStatic(*this);
  if (body_) {
    auto& list = body_->colliders_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
  }
  shape_ = {};
  ownBody_ = {};
  body_ = nullptr;
}

// Returns the cached list while the remembered ids still match. The ids of both objects lie in one
// sequence, own object first, and `seen` runs through it. With 3 and 2 components remembered,
// removing the last leaves `seen` at 4 against 5, and the list is collected again.
const std::vector<Ref<Behaviour>>& Collider2D::ContactReceivers() {
  const GameObject& own = gameObject();
  const GameObject* bodyObject = body_ ? &body_->gameObject() : nullptr;
  // A body on the same object must not list its behaviours twice.
  if (bodyObject == &own) bodyObject = nullptr;
  size_t seen = 0;
  bool same = bodyObject == receiversBodyObject_ && SameComponents(own, seen) &&
              (!bodyObject || SameComponents(*bodyObject, seen)) && seen == receiversSeen_.size();
  if (same) return receivers_;
  receivers_.clear();
  receiversSeen_.clear();
  receiversBodyObject_ = bodyObject;
  CollectReceivers(own);
  if (bodyObject) CollectReceivers(*bodyObject);
  return receivers_;
}

bool Collider2D::SameComponents(const GameObject& object, size_t& seen) const {
  for (const auto& component : object.components()) {
    if (seen >= receiversSeen_.size() || receiversSeen_[seen] != component->instanceId())
      return false;
    ++seen;
  }
  return true;
}

void Collider2D::CollectReceivers(const GameObject& object) {
  for (const auto& component : object.components()) {
    // Ids of all components are kept, not just behaviours, because SameComponents compares against
    // the full component list.
    receiversSeen_.push_back(component->instanceId());
    if (component->type().isBehaviour)
      receivers_.emplace_back(static_cast<Behaviour*>(component.get()));
  }
}

Matrix4 Collider2D::LocalToBody() const {
  Matrix4 m(1.0f);
  if (!body_) return m;
  const Transform* stop = &body_->transform();
  // Each parent multiplies from the left: a collider C under P under the body gives P * C.
  for (const Transform* t = &transform(); t && t != stop; t = t->parent()) m = t->localMatrix() * m;
  return m;
}

// Meant for a collider with its own static body; scene_ and ownBody_ are used without a check.
void Collider2D::SyncStatic() {
  // Most statics never move: the stamp says so without building the matrix.
  const uint64_t stamp = transform().worldStamp();
  if (stamp == staticStamp_) return;
  staticStamp_ = stamp;
  Matrix4 world = transform().localToWorldMatrix();
  // The stamp can change while the pose ends up the same, and then the body is left alone.
  if (world == staticWorld_) return;
  // Scale is baked into the shape, so moving the body cannot apply it. Attach builds a new shape
  // and refreshes staticWorld_ and staticStamp_ on the way.
  if (physics_pose::ScaleOf(world) != physics_pose::ScaleOf(staticWorld_)) {
    Attach();
    return;
  }
  staticWorld_ = world;
  PhysicsPose pose = physics_pose::FromMatrix(world);
  scene_->world().SetTransform(ownBody_, pose.position, pose.angle);
}

}  // namespace lancers
