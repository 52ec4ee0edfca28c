#include "platform/render/Bounds.h"

#include <cmath>

namespace lancers {

void Bounds::SetMinMax(Vector3 lo, Vector3 hi) {
  center = (lo + hi) * 0.5f;
  extents = (hi - lo) * 0.5f;
}

void Bounds::Encapsulate(Vector3 point) {
  SetMinMax(glm::min(min(), point), glm::max(max(), point));
}

bool Bounds::Contains(Vector3 point) const {
  Vector3 d = glm::abs(point - center);
  return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}

bool Bounds::Intersects(const Bounds& other) const {
  Vector3 d = glm::abs(other.center - center);
  Vector3 reach = extents + other.extents;
  return d.x <= reach.x && d.y <= reach.y && d.z <= reach.z;
}

Bounds Bounds::Transformed(const Matrix4& m, Vector3 localMin, Vector3 localMax) {
  // Centre maps through the matrix; the half size is the absolute linear part times the local
  // half size, which is the tight box of the rotated corners.
  Vector3 localCenter = (localMin + localMax) * 0.5f;
  Vector3 localExtents = (localMax - localMin) * 0.5f;
  Bounds out;
  out.center = Vector3(m * Vector4(localCenter, 1.0f));
  for (int row = 0; row < 3; ++row) {
    float e = 0;
    for (int col = 0; col < 3; ++col) e += std::fabs(m[col][row]) * localExtents[col];
    out.extents[row] = e;
  }
  return out;
}

}  // namespace lancers
