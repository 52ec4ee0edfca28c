#include "camera/CameraFitter.h"

namespace lancers {

void CameraFitter::Start() {}

}  // namespace lancers
