/*
 * Builds a float tween whose getter and setter reach the camera's field of view through a captured
 * reference.
 */
#include "platform/render/CameraTweens.h"

#include "platform/render/Camera.h"
#include "platform/tween/Tweens.h"

namespace lancers::Tweens {

Tween FieldOfView(Camera& camera, float end, float duration) {
  return ToFloat(
      camera, [&camera] { return camera.fieldOfView; },
      [&camera](float v) { camera.fieldOfView = v; }, end, duration);
}

}  // namespace lancers::Tweens
