#include "camera/ABTESTDynamicCamera.h"

namespace lancers {

void ABTESTDynamicCamera::Start() {}

}  // namespace lancers
