/*
 * Widens a polyline into a triangle strip by moving each point to both sides in xy. Points that
 * repeat are dropped first, so each remaining segment has a direction to normalise; end points
 * then use their one segment's normal and inner points a mitre between two.
 */
#include "platform/render_backend/LineStrip.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace lancers::render_backend {

std::vector<glm::vec3> BuildLineStrip(const std::vector<glm::vec3>& points, float width) {
  std::vector<glm::vec3> pts;
  for (const glm::vec3& p : points) {
    // Distance is taken in xy, so a point that differs from the last kept one only in z is dropped
    // too.
    if (pts.empty() || glm::length(glm::vec2(p - pts.back())) > 1e-6f) pts.push_back(p);
  }
  std::vector<glm::vec3> strip;
  if (pts.size() < 2 || !(width > 0.0f)) return strip;
  const float half = width * 0.5f;
  auto leftNormal = [](glm::vec3 a, glm::vec3 b) {
    const glm::vec2 d = glm::normalize(glm::vec2(b - a));
    return glm::vec2(-d.y, d.x);
  };
  strip.reserve(pts.size() * 2);
  for (size_t i = 0; i < pts.size(); ++i) {
    glm::vec2 offset;
    if (i == 0) {
      offset = leftNormal(pts[0], pts[1]) * half;
    } else if (i + 1 == pts.size()) {
      offset = leftNormal(pts[i - 1], pts[i]) * half;
    } else {
      const glm::vec2 n0 = leftNormal(pts[i - 1], pts[i]);
      const glm::vec2 n1 = leftNormal(pts[i], pts[i + 1]);
      glm::vec2 miter = n0 + n1;
      const float len = glm::length(miter);
      if (len < 1e-4f) {
        // A full reversal: no mitre direction exists; use the incoming side.
        offset = n0 * half;
      } else {
        miter /= len;
        // Mitre length is half / cos(angle between the mitre and the segment normal).
        const float cosine = glm::dot(miter, n0);
        // With half = 1, a 90 degree turn has cosine 0.707 and length 1.414; beyond 120 degrees
        // the cap of 2 applies.
        const float length = std::min(half / std::max(cosine, 1e-4f), half * 2.0f);
        offset = miter * length;
      }
    }
    strip.push_back(pts[i] + glm::vec3(offset, 0.0f));
    strip.push_back(pts[i] - glm::vec3(offset, 0.0f));
  }
  return strip;
}

}  // namespace lancers::render_backend
