/*
 * Pushes rbRight and rbLeft in opposite directions along this object's right axis while their
 * arrow keys are held; up shows the confetti.
 */
#include "fight/DriveControl.h"

#include "platform/core/Transform.h"
#include "platform/input/Input.h"

namespace lancers {

void DriveControl::Update() {
  Vector3 right = transform().right();
  Vector2 r{right.x, right.y};
  if (Input::GetKey("RightArrow") && rbRight) rbRight->AddForce(r * thrust);
  if (Input::GetKey("LeftArrow") && rbLeft) rbLeft->AddForce(-r * thrust);
  if (Input::GetKey("UpArrow") && confetti) confetti->SetActive(true);
}

}  // namespace lancers
