#include "platform/render_backend/SpriteShapes.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace lancers::render_backend {
namespace {

// Signed distances in pixels, negative inside; p is measured with y up from the image centre.

float CircleDistance(glm::vec2 p, float radius) {
  return glm::length(p) - radius;
}

float RoundedBoxDistance(glm::vec2 p, float half, float radius) {
  const glm::vec2 q = glm::abs(p) - glm::vec2(half - radius);
  return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// The largest distance to the three edge lines: exact along the edges, which is all the
// antialiasing needs.
float TriangleDistance(glm::vec2 p, float half) {
  const glm::vec2 apex(0.0f, half), left(-half, -half), right(half, -half);
  auto edge = [&](glm::vec2 a, glm::vec2 b) {
    const glm::vec2 along = glm::normalize(b - a);
    const glm::vec2 outward(along.y, -along.x);
    return glm::dot(p - a, outward);
  };
  // Counter-clockwise order, so the right-hand side of each edge is outside.
  return std::max({edge(apex, left), edge(left, right), edge(right, apex)});
}

}  // namespace

ImageData MakeSpriteShape(SpriteShape shape, int size) {
  size = std::clamp(size, 1, 4096);
  ImageData image(size, size, 255, 255, 255, 0);
  const float half = float(size) * 0.5f;
  for (int row = 0; row < size; ++row) {
    for (int col = 0; col < size; ++col) {
      const glm::vec2 p(float(col) + 0.5f - half, half - (float(row) + 0.5f));
      float distance = -1.0f;
      switch (shape) {
        case SpriteShape::Square:
          distance = -1.0f;
          break;
        case SpriteShape::Circle:
          distance = CircleDistance(p, half);
          break;
        case SpriteShape::Triangle:
          distance = TriangleDistance(p, half);
          break;
        case SpriteShape::RoundedSquare:
          distance = RoundedBoxDistance(p, half, float(size) * 0.2f);
          break;
      }
      const float coverage = std::clamp(0.5f - distance, 0.0f, 1.0f);
      image.At(col, row)[3] = uint8_t(std::lround(coverage * 255.0f));
    }
  }
  return image;
}

}  // namespace lancers::render_backend
