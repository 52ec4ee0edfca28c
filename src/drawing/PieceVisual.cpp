/*
 * Maps the configured rotation axis to a unit vector in RotAxis, with up as the fallback.
 */
#include "drawing/PieceVisual.h"

namespace lancers {

Vector3 PieceVisual::RotAxis() const {
  switch (rotationAxis_) {
    case RotationAxis::forward:
      return {0, 0, 1};
    case RotationAxis::right:
      return {1, 0, 0};
    case RotationAxis::up:
      break;
  }
  return {0, 1, 0};
}

}  // namespace lancers
