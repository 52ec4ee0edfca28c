#pragma once

#include <cstdint>

namespace lancers::render_backend {

// Handles into the Device. Value 0 means "none"; a TextureId of 0 draws as plain white,
// which is how untextured rects and lines are drawn.
struct MeshId {
  uint32_t value = 0;
  bool IsValid() const { return value != 0; }
  friend bool operator==(MeshId, MeshId) = default;
};

struct TextureId {
  uint32_t value = 0;
  bool IsValid() const { return value != 0; }
  friend bool operator==(TextureId, TextureId) = default;
};

enum class BuiltinMeshKind { Cube, Cylinder, Sphere, Capsule, Quad };

enum class SpriteShape { Square, Circle, Triangle, RoundedSquare };

}  // namespace lancers::render_backend
