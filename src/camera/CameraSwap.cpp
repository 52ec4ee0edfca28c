/*
 * Moves its own object between views on key presses, using tweens. Start places the landscape off
 * to the side; Space slides it in, moves the background up and tilts this object, while the main
 * camera's field of view goes to 70.
 */
#include "camera/CameraSwap.h"

#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraTweens.h"
#include "platform/tween/Tweens.h"

namespace lancers {

void CameraSwap::Start() {
  if (landscape) landscape->transform().SetPosition({150, -5, 26});
}

void CameraSwap::Update() {
  if (Input::GetKeyDown("Space")) {
    Tweens::Move(transform(), {0, 8.17f, -23}, 1);
    if (bg) Tweens::Move(bg->transform(), {0, 30, 0}, 0.7f);
    if (landscape) Tweens::Move(landscape->transform(), {0, -5, 26}, 0.5f);
    Tweens::Rotate(transform(), {15, 0, 0}, 1);
    if (Camera* main = Camera::main()) Tweens::FieldOfView(*main, 70, 1);
  }
  // Takes only the position of winCam; the rotation stays as it was.
  if (Input::GetKeyDown("UpArrow") && winCam)
    Tweens::Move(transform(), winCam->transform().position(), 1);
}

}  // namespace lancers
