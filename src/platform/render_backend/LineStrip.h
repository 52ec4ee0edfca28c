#pragma once

#include <glm/vec3.hpp>
#include <vector>

namespace lancers::render_backend {

// The triangle strip for a polyline of the given width in the xy plane: two vertices per
// point (left side, then right side of the direction of travel), mitred at joints. Repeated
// points are skipped; fewer than two distinct points give an empty strip. Mitres longer than
// twice the half-width are clamped so hairpin turns do not spike.
std::vector<glm::vec3> BuildLineStrip(const std::vector<glm::vec3>& points, float width);

}  // namespace lancers::render_backend
