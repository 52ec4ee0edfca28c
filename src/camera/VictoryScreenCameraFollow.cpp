/*
 * Places its object at the main camera's position plus the offset every update.
 */
#include "camera/VictoryScreenCameraFollow.h"

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

namespace lancers {

void VictoryScreenCameraFollow::Update() {
  if (Camera* main = Camera::main()) transform().SetPosition(main->transform().position() + offset);
}

}  // namespace lancers
