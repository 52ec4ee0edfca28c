#include "camera/VictoryScreenCameraFollow.h"

namespace lancers {

void VictoryScreenCameraFollow::Update() {}

}  // namespace lancers
