#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics_backend/PhysicsWorld.h"

namespace lancers {

class PhysicsScene;

// Welds the body on this object to `connectedBody` (or, when there is none, to its place in the
// world) in the relative pose the two have when the weld is made: when the component is
// enabled on an active object, or at once when SetConnectedBody changes the partner. The weld
// never breaks.
// Deactivating either object rests the weld; showing it again brings it back at the same
// relative pose. Disabling the component removes the weld; enabling it welds anew.
class FixedJoint2D : public Behaviour {
 public:
  ~FixedJoint2D() override;

  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.Field("connectedBody", &FixedJoint2D::connectedBody_).template Requires<Rigidbody2D>();
  }

  Rigidbody2D* attachedRigidbody() const { return GetComponent<Rigidbody2D>(); }
  // The body welded to; null for the world.
  Rigidbody2D* connectedBody() const { return connectedBody_.get(); }
  void SetConnectedBody(Rigidbody2D* body);
  bool isWelded() const;
  physics_backend::JointId jointId() const { return joint_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsScene;
  friend class Rigidbody2D;

  void Connect();
  void Disconnect();
  // The world destroyed the weld along with one of its bodies.
  void Forget();

  Ref<Rigidbody2D> connectedBody_;
  PhysicsScene* scene_ = nullptr;
  physics_backend::JointId joint_;
  physics_backend::BodyId anchor_;   // the static body standing for the world, when not connected
  bool orphaned_ = false;            // lost its weld with an old world; its body welds it anew
  Rigidbody2D* weldedTo_ = nullptr;  // connectedBody_ when the weld was made; compared only
};

}  // namespace lancers
