/*
 * Reads a frame's rotation, in radians.
 */
#include "platform/physics/ShapeFrame.h"

#include <cmath>

namespace lancers {

float ShapeFrame::Angle() const {
  // A turn by t sends the y axis to (-sin t, cos t).
  return std::atan2(-linear[1].x, linear[1].y);
}

}  // namespace lancers
