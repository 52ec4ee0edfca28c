/*
 * Scales the main camera's field of view once, at Start, by 9 : 16 over the screen's aspect.
 */
#include "camera/CameraFitter.h"

#include "platform/render/Camera.h"

namespace lancers {

void CameraFitter::Start() {
  Camera* main = Camera::main();
  if (!main) return;
  const float aspect = main->aspect();
  // An aspect of 0.45 multiplies the field by 1.25, and one of 0.75 narrows it to three quarters.
  if (aspect > 0) main->fieldOfView *= 0.5625f / aspect;
}

}  // namespace lancers
