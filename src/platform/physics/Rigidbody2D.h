#pragma once
#include <functional>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/ForceMode2D.h"
#include "platform/physics/RigidbodyType2D.h"
#include "platform/physics/ShapeFrame.h"
#include "platform/physics_backend/PhysicsWorld.h"

namespace lancers {

class Collider2D;
class PhysicsScene;

// A simulated body: the colliders on its object and below it (down to the next body) are its
// shapes. The body is created when the component is enabled (or earlier, when one of its
// colliders or joints needs it) and follows the sync rules of docs/physics.md. Angles are in
// degrees, as on transforms; torque is in newton-metres.
class Rigidbody2D : public Component {
 public:
  // Box2D weighs a body as mass times gravity; far heavier bodies would weigh infinity.
  static constexpr float kMaxMass = 1e9f;

  ~Rigidbody2D() override;

  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.Field("bodyType", &Rigidbody2D::bodyType_)
        .Field("isKinematic", &Rigidbody2D::kinematicFlag_)
        .Field("mass", &Rigidbody2D::mass_,
               [](const float& v) {
                 return v > 0 && v <= kMaxMass
                            ? std::string()
                            : std::string("a body's mass must be above 0 and at most 1e9");
               })
        .Field("gravityScale", &Rigidbody2D::gravityScale_)
        .Field("drag", &Rigidbody2D::drag_, NotNegative("drag"))
        .Field("angularDrag", &Rigidbody2D::angularDrag_, NotNegative("angularDrag"))
        .Field("freezeRotation", &Rigidbody2D::freezeRotation_)
        .Field("simulated", &Rigidbody2D::simulated_)
        .Op("SetIsKinematic", &Rigidbody2D::SetIsKinematic)
        .Op("WakeUp", &Rigidbody2D::WakeUp);
  }

  // A scene may give either "bodyType" or "isKinematic": true; the latter wins.
  RigidbodyType2D bodyType() const {
    return kinematicFlag_ ? RigidbodyType2D::Kinematic : bodyType_;
  }
  void SetBodyType(RigidbodyType2D type);
  bool isKinematic() const { return bodyType() == RigidbodyType2D::Kinematic; }
  // Switches between kinematic and dynamic; velocity is kept.
  void SetIsKinematic(bool kinematic);

  float mass() const { return mass_; }
  void SetMass(float mass);
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool freeze);
  // A body that is not simulated is out of the world: it neither moves nor collides.
  bool simulated() const { return simulated_; }
  void SetSimulated(bool simulated);

  Vector2 velocity() const;
  void SetVelocity(Vector2 velocity);
  float angularVelocity() const;  // degrees per second
  void SetAngularVelocity(float degreesPerSecond);

  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  // The body's pose in the world as the physics has it.
  Vector2 position() const;
  float rotation() const;  // degrees
  Vector2 worldCenterOfMass() const;
  // Moves the body to the pose over the next step: kinematic bodies by velocity (pushing what
  // is in the way), dynamic ones by teleport.
  void MovePosition(Vector2 position);
  void MoveRotation(float degrees);

  bool IsAwake() const;
  void WakeUp();

  // The handle of the body in its world (null before it is created).
  physics_backend::BodyId bodyId() const { return body_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnParentChanged() override;

 private:
  friend class Collider2D;
  friend class FixedJoint2D;
  friend class PhysicsScene;

  // A named type: the fields above use it before the class is complete.
  static std::function<std::string(const float&)> NotNegative(std::string what) {
    return [what](const float& v) {
      return v < 0 ? "a body's " + what + " must not be negative" : std::string();
    };
  }

  // Creates the body if there is none; returns null when there is no world to make it in.
  physics_backend::BodyId EnsureBody();
  physics_backend::PhysicsWorld* World() const;
  // World(), after building the body anew if its old world went (see orphaned_).
  physics_backend::PhysicsWorld* Live() const;
  // EnsureBody(), then World(): the world for a call that sets or pushes the body.
  physics_backend::PhysicsWorld* Built();
  // The shape frame of a collider on `target` in this body's frame.
  ShapeFrame FrameOf(const Transform& target) const;
  void AdoptColliders();
  // Takes the body out of the world with its welds; its colliders fall to another owner.
  void Teardown(bool reattachColliders);
  void WakeWelded();
  // Before a step: follow a transform set by code; afterwards: write the pose back.
  void PushTransform();
  void PullTransform();
  // Around a step: a kinematic body asked to MovePosition/MoveRotation moves by velocity.
  void BeginMove(float dt) {
    if (movePosition_ || moveRotation_) StartMove(dt);
  }
  void EndMove() {
    if (moving_) FinishMove();
  }
  void StartMove(float dt);
  void FinishMove();

  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  bool kinematicFlag_ = false;
  float mass_ = 1.0f;
  float gravityScale_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool freezeRotation_ = false;
  bool simulated_ = true;

  PhysicsScene* scene_ = nullptr;
  physics_backend::BodyId body_;
  std::vector<Collider2D*> colliders_;
  uint64_t syncedStamp_ = 0;  // the transform's world stamp when the two last agreed
  float syncedZ_ = 0;         // its world z then, which the body leaves alone
  Vector3 scale_{1, 1, 1};
  Vector2 pulledPosition_{0, 0};
  float pulledAngle_ = 0;
  std::optional<Vector2> movePosition_;
  std::optional<float> moveRotation_;
  Vector2 savedVelocity_{0, 0};
  float savedAngularVelocity_ = 0;
  bool moving_ = false;
  bool destroying_ = false;
  // The world went with the scene this object left (kept across loads); the next call or
  // showing builds the body in the scene it is in now, with the velocity carried over.
  bool orphaned_ = false;
  Vector2 carriedVelocity_{0, 0};
  float carriedAngularVelocity_ = 0;  // radians per second
  bool childColliders_ = false;       // some collider sits on a child object
  bool mirrorFlipped_ = false;        // the world mirror changed at this step's sync
  int depth_ = 0;
};

}  // namespace lancers
