/*
 * Enters the camera component types in the registry, pairing each class with a string name.
 */
#include "camera/RegisterCameraTypes.h"

#include "camera/ABTESTDynamicCamera.h"
#include "camera/CameraFitter.h"
#include "camera/CameraPoint.h"
#include "camera/CameraSwap.h"
#include "camera/MatrixBlender.h"
#include "camera/MultipleTargetCamera.h"
#include "camera/PerspectiveSwitcher.h"
#include "camera/VictoryScreenCameraFollow.h"
#include "platform/core/TypeRegistry.h"

namespace lancers {

// The names are plain strings, so renaming a class does not change the name it is registered
// under. A further type needs both its header above and a line here.
void RegisterCameraTypes(TypeRegistry& registry) {
  registry.Register<MultipleTargetCamera>("MultipleTargetCamera");
  registry.Register<VictoryScreenCameraFollow>("VictoryScreenCameraFollow");
  registry.Register<MatrixBlender>("MatrixBlender");
  registry.Register<PerspectiveSwitcher>("PerspectiveSwitcher");
  registry.Register<CameraPoint>("CameraPoint");
  registry.Register<CameraFitter>("CameraFitter");
  registry.Register<ABTESTDynamicCamera>("ABTESTDynamicCamera");
  registry.Register<CameraSwap>("CameraSwap");
}

}  // namespace lancers
