#pragma once
#include <cstdint>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"

namespace lancers {

// Maths shared by transforms and the physics mapping.
namespace transform_math {
Quaternion FromEuler(Vector3 degrees);
Vector3 ToEuler(Quaternion q);  // each angle in [0, 360)
struct Decomposed {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale;  // a reflection is carried by a negative x
};
Decomposed Decompose(const Matrix4& m);
Matrix4 Compose(Vector3 position, Quaternion rotation, Vector3 scale);
// The rotation q seen through a mirror in x: (w, x, −y, −z).
Quaternion MirrorX(Quaternion q);
}  // namespace transform_math

// Position, rotation and scale relative to the parent. World matrix = parent world × T × R × S.
// Euler angles are degrees applied z, then x, then y (R = Ry · Rx · Rz) and read back in
// [0, 360). A negative scale mirrors; world decompositions keep a reflection in the x scale.
//
// The world matrix and its inverse are cached: a change to a transform marks it and everything
// below it stale, and the next read recomputes only along the stale chain.
class Transform : public Component {
 public:
  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p);
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q);
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s);
  Vector3 localEulerAngles() const;
  void SetLocalEulerAngles(Vector3 degrees);

  Vector3 position() const;
  void SetPosition(Vector3 world);
  Quaternion rotation() const;
  void SetRotation(Quaternion world);
  Vector3 eulerAngles() const;
  void SetEulerAngles(Vector3 degrees);
  void SetPositionAndRotation(Vector3 world, Quaternion rotation);
  // World scale with any reflection carried in x.
  Vector3 lossyScale() const;

  Matrix4 localMatrix() const;
  Matrix4 localToWorldMatrix() const;
  Matrix4 worldToLocalMatrix() const;
  // Goes up whenever the world matrix may have changed: this transform or one above it was
  // given a new value, or moved in the tree. An equal number means an unchanged world matrix.
  uint64_t worldStamp() const;

  Vector3 right() const;
  Vector3 up() const;
  Vector3 forward() const;
  Vector3 TransformPoint(Vector3 p) const;
  Vector3 InverseTransformPoint(Vector3 p) const;
  Vector3 TransformDirection(Vector3 d) const;
  Vector3 InverseTransformDirection(Vector3 d) const;
  Vector3 TransformVector(Vector3 v) const;

  void Translate(Vector3 delta);      // in world space
  void Rotate(Vector3 eulerDegrees);  // in local space

  Transform* parent() const;
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform& root() const;
  int childCount() const;
  Transform* GetChild(int index) const;
  // Child by path of names ("a/b/c"); a segment "name#n" picks the n-th sibling of that name.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  bool IsChildOf(const Transform& ancestor) const;

 private:
  friend class GameObject;

  // A local value or the parent changed: stamps this transform and makes the world matrices
  // of it and all below it stale.
  void LocalChanged();
  void WorldChanged();
  const transform_math::Decomposed& WorldDecomposed() const;

  Vector3 localPosition_{0, 0, 0};
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1, 1, 1};
  // A stale transform has only stale transforms below it, so marking stops at one.
  mutable Matrix4 world_{1.0f};
  mutable Matrix4 inverseWorld_{1.0f};
  mutable transform_math::Decomposed decomposed_;
  uint64_t stamp_ = 0;  // when a local value or the parent last changed
  mutable bool worldStale_ = true;
  mutable bool inverseStale_ = true;
  mutable bool decomposedStale_ = true;
};

}  // namespace lancers
