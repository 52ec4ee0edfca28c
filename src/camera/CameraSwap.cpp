#include "camera/CameraSwap.h"

namespace lancers {

void CameraSwap::Start() {}

void CameraSwap::Update() {}

}  // namespace lancers
