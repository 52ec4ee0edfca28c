/*
 * Keeps an object's local position, rotation and scale and derives its world values through the
 * chain of parents. Changes flow down: a setter stores the local value, LocalChanged stamps it,
 * and WorldChanged marks the caches of the subtree stale. Reads flow up: localToWorldMatrix brings
 * the parent up to date before itself, and the inverse and the decomposition are built from its
 * result. World setters convert through the parent and store local values. The caches are filled
 * from const methods, so a read may write too.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/ObjectPath.h"
#include "platform/core/Scene.h"

namespace lancers {

namespace transform_math {

namespace {
constexpr float kDegrees = 57.29577951308232f;

// Brings an angle into [0, 360): -90 becomes 270 and 450 becomes 90.
float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0) d += 360.0f;
  // fmod of a tiny negative value can round up to exactly 360.
  if (d >= 360.0f) d -= 360.0f;
  return d;
}
}  // namespace

Quaternion FromEuler(Vector3 degrees) {
  Vector3 r = degrees / kDegrees;
  Quaternion qy = glm::angleAxis(r.y, Vector3(0, 1, 0));
  Quaternion qx = glm::angleAxis(r.x, Vector3(1, 0, 0));
  Quaternion qz = glm::angleAxis(r.z, Vector3(0, 0, 1));
  return glm::normalize(qy * qx * qz);
}

Vector3 ToEuler(Quaternion q) {
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // m[col][row]; with R = Ry·Rx·Rz: R12 = −sin x, R02 = sin y cos x, R22 = cos y cos x,
  // R10 = cos x sin z, R11 = cos x cos z.
  float r12 = m[2][1];
  // Rounding can push the matrix element slightly past 1, where asin would give NaN, hence the
  // clamp.
  float x = std::asin(glm::clamp(-r12, -1.0f, 1.0f));
  float y, z;
  // Near x = ±90° cos x vanishes, and both atan2 calls would work on rounding noise. There y and z
  // turn about the same axis: x = 90, y = 30, z = 10 reads back as y = 20, z = 0, which is the
  // same rotation.
  if (std::fabs(r12) < 0.9999995f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: put everything into y.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {Wrap360(x * kDegrees), Wrap360(y * kDegrees), Wrap360(z * kDegrees)};
}

Decomposed Decompose(const Matrix4& m) {
  Decomposed d;
  d.position = Vector3(m[3]);
  Vector3 c0(m[0]), c1(m[1]), c2(m[2]);
  float sx = glm::length(c0), sy = glm::length(c1), sz = glm::length(c2);
  // A negative determinant means a mirrored basis, which no quaternion can hold, so the sign goes
  // into x whichever axis was flipped. A scale of (1, -1, 1) comes back as (-1, 1, 1) with a half
  // turn about z.
  if (glm::dot(glm::cross(c0, c1), c2) < 0) sx = -sx;
  d.scale = {sx, sy, sz};
  // An axis scaled to zero has no direction left; a unit axis stands in for it and avoids a
  // division by zero.
  glm::mat3 r(sx != 0 ? c0 / sx : Vector3(1, 0, 0), sy != 0 ? c1 / sy : Vector3(0, 1, 0),
              sz != 0 ? c2 / sz : Vector3(0, 0, 1));
  d.rotation = glm::normalize(glm::quat_cast(r));
  return d;
}

Matrix4 Compose(Vector3 position, Quaternion rotation, Vector3 scale) {
  Matrix4 m = glm::mat4_cast(rotation);
  // Scaling the columns gives R × S without a full matrix product; setting the last column then
  // adds the translation.
  m[0] *= scale.x;
  m[1] *= scale.y;
  m[2] *= scale.z;
  m[3] = Vector4(position, 1);
  return m;
}

// A mirror in x leaves turns about x alone and reverses those about y and z. Applying it twice
// gives q back.
Quaternion MirrorX(Quaternion q) {
  return Quaternion(q.w, q.x, -q.y, -q.z);
}

}  // namespace transform_math

using namespace transform_math;

namespace {
// Stamps of changes, increasing across all transforms; the engine changes them on one thread.
uint64_t changeClock = 0;
}  // namespace

void Transform::LocalChanged() {
  // Stamped even if the transform is already stale, because WorldChanged then returns at once and
  // would leave no trace of this change.
  stamp_ = ++changeClock;
  WorldChanged();
}

uint64_t Transform::worldStamp() const {
  uint64_t stamp = stamp_;
  // Children are not stamped when a parent changes, so the newest stamp on the way up counts: own
  // stamp 5 under a parent with 9 gives 9.
  for (const GameObject* o = gameObject().parent_; o; o = o->parent_)
    stamp = std::max(stamp, o->transform_->stamp_);
  return stamp;
}

void Transform::WorldChanged() {
  if (worldStale_) return;
  worldStale_ = true;
  inverseStale_ = true;
  decomposedStale_ = true;
  for (auto& child : gameObject().children_) child->transform().WorldChanged();
}

// Writing the value a transform already has changes nothing, so bodies following it stay put.
void Transform::SetLocalPosition(Vector3 p) {
  if (p == localPosition_) return;
  localPosition_ = p;
  LocalChanged();
}

void Transform::SetLocalRotation(Quaternion q) {
  // Normalized before the comparison because the stored value is too. q and -q are the same
  // rotation but compare unequal, so a flipped sign still counts as a change.
  q = glm::normalize(q);
  if (q == localRotation_) return;
  localRotation_ = q;
  LocalChanged();
}

void Transform::SetLocalScale(Vector3 s) {
  if (s == localScale_) return;
  localScale_ = s;
  LocalChanged();
}

Vector3 Transform::localEulerAngles() const {
  return ToEuler(localRotation_);
}
void Transform::SetLocalEulerAngles(Vector3 degrees) {
  SetLocalRotation(FromEuler(degrees));
}

Matrix4 Transform::localMatrix() const {
  return Compose(localPosition_, localRotation_, localScale_);
}

Matrix4 Transform::localToWorldMatrix() const {
  if (worldStale_) {
    // The parent is refreshed first. A fresh transform below a stale one would be missed by
    // WorldChanged, which stops at the stale one, and would keep an outdated matrix.
    Transform* p = parent();
    world_ = p ? p->localToWorldMatrix() * localMatrix() : localMatrix();
    worldStale_ = false;
  }
  return world_;
}

Matrix4 Transform::worldToLocalMatrix() const {
  if (inverseStale_ || worldStale_) {
    inverseWorld_ = glm::inverse(localToWorldMatrix());
    inverseStale_ = false;
  }
  return inverseWorld_;
}

// The reference points into the cache, so its contents are replaced by the first call after a
// change.
const Decomposed& Transform::WorldDecomposed() const {
  if (decomposedStale_ || worldStale_) {
    decomposed_ = Decompose(localToWorldMatrix());
    decomposedStale_ = false;
  }
  return decomposed_;
}

Vector3 Transform::position() const {
  return Vector3(localToWorldMatrix()[3]);
}

void Transform::SetPosition(Vector3 world) {
  Transform* p = parent();
  SetLocalPosition(p ? Vector3(p->worldToLocalMatrix() * Vector4(world, 1)) : world);
}

Quaternion Transform::rotation() const {
  // A root answers with its own rotation, untouched by its scale; a decomposition would mix in a
  // half turn for a scale such as (1, -1, 1).
  if (!parent()) return localRotation_;
  return WorldDecomposed().rotation;
}

void Transform::SetRotation(Quaternion world) {
  Transform* p = parent();
  if (!p) {
    SetLocalRotation(world);
    return;
  }
  const Decomposed& pd = p->WorldDecomposed();
  Quaternion local = glm::inverse(pd.rotation) * world;
  // Under a mirrored parent the local rotation is the mirror image of the wanted one.
  if (pd.scale.x < 0) local = MirrorX(local);
  SetLocalRotation(local);
}

Vector3 Transform::eulerAngles() const {
  return ToEuler(rotation());
}
void Transform::SetEulerAngles(Vector3 degrees) {
  SetRotation(FromEuler(degrees));
}

void Transform::SetPositionAndRotation(Vector3 world, Quaternion rotation) {
  // SetPosition then SetRotation, looking at the parent once: physics writes every moving body
  // back this way at each step.
  Transform* p = parent();
  Vector3 position = world;
  Quaternion local = rotation;
  if (p) {
    position = Vector3(p->worldToLocalMatrix() * Vector4(world, 1));
    const Decomposed& pd = p->WorldDecomposed();
    local = glm::inverse(pd.rotation) * rotation;
    if (pd.scale.x < 0) local = MirrorX(local);
  }
  // Normalized as in SetLocalRotation, so the comparison with the stored value is fair. Both
  // values then share one LocalChanged and one stamp.
  local = glm::normalize(local);
  if (position == localPosition_ && local == localRotation_) return;
  localPosition_ = position;
  localRotation_ = local;
  LocalChanged();
}

Vector3 Transform::lossyScale() const {
  return Decompose(localToWorldMatrix()).scale;
}

Vector3 Transform::right() const {
  return glm::normalize(rotation() * Vector3(1, 0, 0));
}
Vector3 Transform::up() const {
  return glm::normalize(rotation() * Vector3(0, 1, 0));
}
Vector3 Transform::forward() const {
  return glm::normalize(rotation() * Vector3(0, 0, 1));
}

Vector3 Transform::TransformPoint(Vector3 p) const {
  return Vector3(localToWorldMatrix() * Vector4(p, 1));
}
Vector3 Transform::InverseTransformPoint(Vector3 p) const {
  return Vector3(worldToLocalMatrix() * Vector4(p, 1));
}
Vector3 Transform::TransformDirection(Vector3 d) const {
  return rotation() * d;
}
Vector3 Transform::InverseTransformDirection(Vector3 d) const {
  return glm::inverse(rotation()) * d;
}
// With w = 0 the translation drops out but the scale stays. For an unrotated transform at (5, 0,
// 0) with scale 2, (1, 0, 0) becomes (7, 0, 0) as a point, (2, 0, 0) as a vector and (1, 0, 0) as
// a direction.
Vector3 Transform::TransformVector(Vector3 v) const {
  return Vector3(localToWorldMatrix() * Vector4(v, 0));
}

void Transform::Translate(Vector3 delta) {
  SetPosition(position() + delta);
}
void Transform::Rotate(Vector3 eulerDegrees) {
  // Multiplying on the right turns about the object's own axes; on the left it would turn about
  // the parent's.
  SetLocalRotation(localRotation_ * FromEuler(eulerDegrees));
}

Transform* Transform::parent() const {
  GameObject* p = gameObject().parent_;
  return p ? &p->transform() : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject& self = gameObject();
  GameObject* target = newParent ? &newParent->gameObject() : nullptr;
  if (target == self.parent_) return;
  // The walk starts at newParent itself, so making a transform its own parent is refused as well.
  for (Transform* t = newParent; t; t = t->parent())
    if (t == this) return;               // would make a cycle
  Matrix4 world = localToWorldMatrix();  // a copy: re-parenting makes the cache stale
  // Read before detaching, since AfterActiveChange is given the state from before the move.
  bool wasActive = self.activeInHierarchy();
  // Without a new parent the object stays in its present scene.
  Scene* scene = target ? target->scene_ : self.scene_;
  std::unique_ptr<GameObject> owned = self.Detach();
  if (!owned) return;  // a template's root: owned by the template, never re-parented
  self.AttachTo(target, scene, std::move(owned));
  if (worldPositionStays) {
    // Solves parent world × local = old world. An object at (5, 0, 0) moved under a plain parent
    // at (3, 0, 0) gets the local position (2, 0, 0). When the flag is false the local values are
    // kept, and the world pose follows the new parent.
    Matrix4 local = newParent ? newParent->worldToLocalMatrix() * world : world;
    Decomposed d = Decompose(local);
    localPosition_ = d.position;
    localRotation_ = d.rotation;
    localScale_ = d.scale;
    LocalChanged();
  }
  for (auto& c : self.components_) c->OnParentChanged();
  self.AfterActiveChange(wasActive);
}

Transform& Transform::root() const {
  const Transform* t = this;
  while (t->parent()) t = t->parent();
  return const_cast<Transform&>(*t);
}

int Transform::childCount() const {
  return static_cast<int>(gameObject().children_.size());
}

Transform* Transform::GetChild(int index) const {
  auto& children = gameObject().children_;
  if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
  return &children[index]->transform();
}

Transform* Transform::Find(std::string_view path) const {
  GameObject* found = FindChildByPath(gameObject(), path);
  return found ? &found->transform() : nullptr;
}

int Transform::GetSiblingIndex() const {
  const GameObject& self = gameObject();
  const auto& list = self.siblings();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == &self) return static_cast<int>(i);
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  GameObject& self = gameObject();
  auto& list = self.MutableSiblings();
  int current = GetSiblingIndex();
  if (list.empty()) return;
  index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  // Moved out first, so that erase removes an empty slot and does not destroy the object.
  auto owned = std::move(list[current]);
  list.erase(list.begin() + current);
  // The index is the final place, counted after the removal: A in [A, B, C] set to 2 gives [B, C,
  // A].
  list.insert(list.begin() + index, std::move(owned));
}

void Transform::SetAsLastSibling() {
  // Any index past the end is clamped to the last place.
  SetSiblingIndex(1 << 30);
}
void Transform::SetAsFirstSibling() {
  SetSiblingIndex(0);
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent())
    if (t == &ancestor) return true;
  return false;
}

}  // namespace lancers
