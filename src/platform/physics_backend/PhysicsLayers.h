#pragma once

#include <array>
#include <cstdint>

namespace lancers::physics_backend {

constexpr int kPhysicsLayerCount = 32;

// Bit j of row i set means layer i collides with layer j. The matrix must be symmetric.
using LayerCollisionMatrix = std::array<uint32_t, kPhysicsLayerCount>;

inline LayerCollisionMatrix AllLayersCollide() {
  LayerCollisionMatrix matrix;
  matrix.fill(0xFFFFFFFFu);
  return matrix;
}

// Sets both (i, j) and (j, i) so the matrix stays symmetric. Out-of-range layers are ignored.
inline void SetLayersCollide(LayerCollisionMatrix& matrix, int layerA, int layerB, bool collide) {
  if (layerA < 0 || layerA >= kPhysicsLayerCount || layerB < 0 || layerB >= kPhysicsLayerCount) {
    return;
  }
  const uint32_t bitA = 1u << layerA;
  const uint32_t bitB = 1u << layerB;
  if (collide) {
    matrix[layerA] |= bitB;
    matrix[layerB] |= bitA;
  } else {
    matrix[layerA] &= ~bitB;
    matrix[layerB] &= ~bitA;
  }
}

}  // namespace lancers::physics_backend
