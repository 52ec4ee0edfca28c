#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace lancers::render_backend {

// Triangle mesh on the CPU side. Triangles wind counter-clockwise around their outward
// normal (right-hand rule); the renderer does not cull, so winding matters only to tools.
struct MeshData {
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec2> uvs;
  std::vector<uint32_t> indices;  // three per triangle

  bool IsValid() const {
    return !positions.empty() && normals.size() == positions.size() &&
           uvs.size() == positions.size() && indices.size() % 3 == 0 && !indices.empty();
  }
};

}  // namespace lancers::render_backend
