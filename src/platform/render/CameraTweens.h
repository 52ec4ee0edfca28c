#pragma once
#include "platform/tween/Tween.h"

namespace lancers {

class Camera;

namespace Tweens {
// Eases the camera's vertical field of view (degrees) to `end`; ends with the camera.
Tween FieldOfView(Camera& camera, float end, float duration);
}  // namespace Tweens

}  // namespace lancers
