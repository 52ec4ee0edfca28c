/*
 * Lets the pointer drag an object and the input axes move it. Update first handles press and hold,
 * which need a main camera, then release and the axes, which don't. A press starts a drag only if
 * PointerOnMe finds this object under the pointer.
 */
#include "fight/Draggable.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/system/Log.h"

namespace lancers {

void Draggable::Start() {
  rb_ = GetComponent<Rigidbody2D>();
}

bool Draggable::PointerOnMe(const Camera& camera) const {
  Vector3 mouse = Input::mousePosition();
  // Unprojecting at the object's own depth puts the pointer in the object's plane, where the
  // overlap test makes sense.
  float depth = camera.WorldToScreenPoint(transform().position()).z;
  Vector3 world = camera.ScreenToWorldPoint({mouse.x, mouse.y, depth});
  Collider2D* hit = Physics2D::OverlapPoint({world.x, world.y});
  if (!hit) return false;
  Rigidbody2D* body = hit->attachedRigidbody();
  // A collider on a child object also counts when its rigidbody sits on this object.
  return &hit->gameObject() == &gameObject() || (body && &body->gameObject() == &gameObject());
}

void Draggable::Update() {
  Camera* camera = Camera::main();
  if (camera) {
    if (Input::GetMouseButtonDown() && PointerOnMe(*camera)) {
      dragging_ = true;
      // It falls once let go.
      if (rb_) rb_->SetGravityScale(1);
    }
    if (dragging_ && Input::GetMouseButton()) {
      Vector3 mouse = Input::mousePosition();
      // Here the depth is the fixed distance from the camera, so a drag also sets the object's
      // depth.
      transform().SetPosition(camera->ScreenToWorldPoint({mouse.x, mouse.y, distance}));
      Log::Info("Drag started");
    }
  }
  if (!Input::GetMouseButton()) dragging_ = false;

  float dt = Time::deltaTime();
  transform().Translate(transform().forward() * (Input::GetAxis("Vertical") * speed * dt));
  transform().Rotate({0, Input::GetAxis("Horizontal") * rotationSpeed * dt, 0});
}

}  // namespace lancers
