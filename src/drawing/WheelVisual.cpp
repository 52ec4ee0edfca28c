#include "drawing/WheelVisual.h"

namespace lancers {

void WheelVisual::UpdateVisuals() {}

void WheelVisual::RotateWheels(float speed) {
  (void)speed;
}

}  // namespace lancers
