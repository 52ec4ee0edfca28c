#include "platform/ui/RectGeometry.h"

#include <algorithm>
#include <cmath>

namespace lancers {

Vector2 RectGeometry::ToScreen(Vector2 local) const {
  Vector4 p = toScreen * Vector4(local.x, local.y, 0, 1);
  return {p.x, p.y};
}

std::array<Vector2, 4> RectGeometry::ScreenCorners() const {
  Vector2 lo = localMin(), hi = localMax();
  return {ToScreen({lo.x, lo.y}), ToScreen({lo.x, hi.y}), ToScreen({hi.x, hi.y}),
          ToScreen({hi.x, lo.y})};
}

Vector4 RectGeometry::ScreenRect() const {
  auto corners = ScreenCorners();
  Vector2 lo = corners[0], hi = corners[0];
  for (const Vector2& c : corners) {
    lo = glm::min(lo, c);
    hi = glm::max(hi, c);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vector2 RectGeometry::ToLocal(Vector2 screenPoint) const {
  // The matrix maps the rect's plane (z = 0) to the screen; invert its 2D part so a widget
  // scaled to zero along one axis simply never contains anything.
  float a = toScreen[0][0], b = toScreen[1][0], c = toScreen[0][1], d = toScreen[1][1];
  float det = a * d - b * c;
  if (std::fabs(det) < 1e-12f) return {NAN, NAN};
  Vector2 p = screenPoint - Vector2(toScreen[3][0], toScreen[3][1]);
  return {(d * p.x - b * p.y) / det, (-c * p.x + a * p.y) / det};
}

bool RectGeometry::Contains(Vector2 screenPoint) const {
  Vector2 local = ToLocal(screenPoint);
  Vector2 lo = localMin(), hi = localMax();
  return local.x >= lo.x && local.x <= hi.x && local.y >= lo.y && local.y <= hi.y;
}

}  // namespace lancers
