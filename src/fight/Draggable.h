#pragma once
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"

namespace lancers {

// A prop the pointer can pick up and drop, and the axes can steer, for trying the arena by hand.
class Draggable : public Behaviour {
 public:
  float distance = 10;
  float speed = 10;
  float rotationSpeed = 100;

 private:
  Ref<Rigidbody2D> rb_;

 public:
  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.Field("distance", &Draggable::distance)
        .Field("speed", &Draggable::speed)
        .Field("rotationSpeed", &Draggable::rotationSpeed);
  }

  void Start() override;
  void Update() override;

  bool dragging() const { return dragging_; }

 private:
  bool PointerOnMe(const Camera& camera) const;
  bool dragging_ = false;
};

}  // namespace lancers
