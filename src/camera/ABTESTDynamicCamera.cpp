/*
 * Switches dynamic resolution on for its object's camera once, at Start, if the test manager
 * exists and its flag is set.
 */
#include "camera/ABTESTDynamicCamera.h"

#include "platform/render/Camera.h"
#include "services/ABTestManager.h"

namespace lancers {

void ABTESTDynamicCamera::Start() {
  if (!ABTestManager::instance || !ABTestManager::instance->dynamicResolutionCamera) return;
  if (Camera* camera = GetComponent<Camera>()) camera->allowDynamicResolution = true;
}

}  // namespace lancers
