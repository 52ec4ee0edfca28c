#pragma once
#include <functional>

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Bounds2D.h"
#include "platform/physics/ShapeFrame.h"
#include "platform/physics_backend/PhysicsWorld.h"

namespace lancers {

class Rigidbody2D;
class PhysicsScene;

// The common part of the collider shapes. A collider belongs to the Rigidbody2D on its object or
// the nearest parent; without one it gets a static body of its own. Its geometry is built in the
// body's frame through the collider's transform relative to the body, scale and mirror included.
// Geometry set by code (offset, size, radius, ...) is rebuilt at the next step, or at once with
// Rebuild(); the trigger flag and the materials apply at once.
class Collider2D : public Behaviour {
 public:
  ~Collider2D() override;

  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.Field("offset", &Collider2D::offset_)
        .Field("isTrigger", &Collider2D::isTrigger_)
        .Field("friction", &Collider2D::friction_, NotNegative("friction"))
        .Field("bounciness", &Collider2D::bounciness_, NotNegative("bounciness"))
        .Op("Rebuild", &Collider2D::Rebuild);
  }

  Vector2 offset() const { return offset_; }
  void SetOffset(Vector2 offset);
  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  float friction() const { return friction_; }
  void SetFriction(float friction);  // a negative value is ignored
  float bounciness() const { return bounciness_; }
  void SetBounciness(float bounciness);  // a negative value is ignored

  // The body this collider is part of; null when it is static.
  Rigidbody2D* attachedRigidbody() const { return body_; }
  // World bounds as the physics sees the shape now; empty when the collider is not simulated.
  Bounds2D bounds() const;
  // Rebuilds the shape from the current fields and transforms.
  void Rebuild();
  // The handle of the shape in its world (null while disabled).
  physics_backend::ShapeId shapeId() const { return shape_; }
  // Who hears this collider's contacts: every Behaviour (enabled or not) on its object and, if
  // its body is on another object, on the body's object, in component order.
  const std::vector<Ref<Behaviour>>& ContactReceivers();

  void OnEnable() override;
  void OnDisable() override;
  void OnLayerChanged() override;
  void OnParentChanged() override;

 protected:
  // A validator for fields that must not be negative.
  // A named type: the fields above use it before the class is complete.
  static std::function<std::string(const float&)> NotNegative(std::string what) {
    return [what](const float& v) {
      return v < 0 ? "a collider's " + what + " must not be negative" : std::string();
    };
  }
  static std::function<std::string(const Vector2&)> SizeNotNegative(std::string what) {
    return [what](const Vector2& v) {
      return v.x < 0 || v.y < 0 ? "a collider's " + what + " must not be negative" : std::string();
    };
  }
  // Geometry fields of the shape changed: it is rebuilt at the next step.
  void ShapeChanged();
  // Adds this collider's geometry to `body`, mapping local points through `frame`.
  virtual physics_backend::PhysicsResult<physics_backend::ShapeId> BuildShape(
      physics_backend::PhysicsWorld& world, physics_backend::BodyId body,
      const physics_backend::ShapeDef& def, const ShapeFrame& frame) const = 0;

 private:
  friend class Rigidbody2D;
  friend class PhysicsScene;

  // Builds the shape anew (or for the first time) from the fields and transforms.
  void Attach();
  void Detach();
  void Build();
  // Forgets the shape and the lists it is on, leaving the shape itself to the caller.
  void Unlist();
  // Moves this collider's own static body to its transform if code moved it.
  void SyncStatic();
  // The product of local matrices from this collider's transform up to its body's (exclusive);
  // identity on the body's own object.
  Matrix4 LocalToBody() const;
  // Whether the components of `object` are still those seen from `seen` on; moves `seen` on.
  bool SameComponents(const GameObject& object, size_t& seen) const;
  void CollectReceivers(const GameObject& object);

  PhysicsScene* scene_ = nullptr;
  Rigidbody2D* body_ = nullptr;
  physics_backend::BodyId ownBody_;
  physics_backend::ShapeId shape_;
  Matrix4 staticWorld_{1.0f};
  uint64_t staticStamp_ = 0;  // worldStamp() when staticWorld_ was read
  Matrix4 toBody_{1.0f};      // LocalToBody() when the shape was built
  bool attached_ = false;
  bool rebuildQueued_ = false;
  bool orphaned_ = false;  // lost its shape with an old world; its body builds it anew  // listed
                           // with the scene for a rebuild at the next step
  Vector2 offset_{0, 0};
  bool isTrigger_ = false;
  float friction_ = 0.4f;
  float bounciness_ = 0.0f;
  // The receivers, kept until a component comes or goes on either object: each object's
  // components are remembered by instance id, which is never reused.
  std::vector<Ref<Behaviour>> receivers_;
  std::vector<uint64_t> receiversSeen_;
  const GameObject* receiversBodyObject_ = nullptr;
};

}  // namespace lancers
