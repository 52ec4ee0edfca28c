#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"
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
// Fields changed by code take effect at the next step (or at once with Rebuild()).
class Collider2D : public Behaviour {
 public:
  Vector2 offset{0, 0};
  bool isTrigger = false;
  float friction = 0.4f;
  float bounciness = 0.0f;

  ~Collider2D() override;

  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.Field("offset", &Collider2D::offset)
        .Field("isTrigger", &Collider2D::isTrigger)
        .Field("friction", &Collider2D::friction, NotNegative("friction"))
        .Field("bounciness", &Collider2D::bounciness, NotNegative("bounciness"))
        .Op("Rebuild", &Collider2D::Rebuild);
  }

  // The body this collider is part of; null when it is static.
  Rigidbody2D* attachedRigidbody() const { return body_; }
  // World bounds as the physics sees the shape now; empty when the collider is not simulated.
  Bounds2D bounds() const;
  void SetTrigger(bool trigger);
  // Rebuilds the shape from the current fields and transforms.
  void Rebuild();
  // The handle of the shape in its world (null while disabled).
  physics_backend::ShapeId shapeId() const { return shape_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnLayerChanged() override;
  void OnParentChanged() override;

 protected:
  // A validator for fields that must not be negative.
  static auto NotNegative(std::string what) {
    return [what](const float& v) {
      return v < 0 ? "a collider's " + what + " must not be negative" : std::string();
    };
  }
  static auto SizeNotNegative(std::string what) {
    return [what](const Vector2& v) {
      return v.x < 0 || v.y < 0 ? "a collider's " + what + " must not be negative" : std::string();
    };
  }
  // Adds this collider's geometry to `body`, mapping local points through `frame`.
  virtual physics_backend::PhysicsResult<physics_backend::ShapeId> BuildShape(
      physics_backend::PhysicsWorld& world, physics_backend::BodyId body,
      const physics_backend::ShapeDef& def, const ShapeFrame& frame) const = 0;
  // Keeps a copy of the shape fields the shape was built from, and tells whether they still
  // hold; the base class covers the common fields.
  virtual void RememberShape() = 0;
  virtual bool ShapeUnchanged() const = 0;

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
  bool FieldsUnchanged() const;

  PhysicsScene* scene_ = nullptr;
  Rigidbody2D* body_ = nullptr;
  physics_backend::BodyId ownBody_;
  physics_backend::ShapeId shape_;
  Matrix4 staticWorld_{1.0f};
  Matrix4 toBody_{1.0f};  // LocalToBody() when the shape was built
  bool attached_ = false;
  Vector2 builtOffset_{0, 0};
  bool builtTrigger_ = false;
  float builtFriction_ = 0;
  float builtBounciness_ = 0;
};

}  // namespace lancers
