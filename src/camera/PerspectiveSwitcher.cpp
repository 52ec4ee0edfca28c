#include "camera/PerspectiveSwitcher.h"

namespace lancers {

void PerspectiveSwitcher::Start() {
  blender_ = GetComponent<MatrixBlender>();
}

void PerspectiveSwitcher::EnableSwitch() {}

}  // namespace lancers
