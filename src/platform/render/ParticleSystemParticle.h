#pragma once
#include "platform/core/MathTypes.h"

namespace lancers {

// One live particle. Position and velocity are in the system's simulation space.
struct ParticleSystemParticle {
  Vector3 position{0, 0, 0};
  Vector3 velocity{0, 0, 0};
  float age = 0;
  float lifetime = 1;
  float size = 1;

  float lifeFraction() const { return lifetime > 0 ? age / lifetime : 1.0f; }
};

}  // namespace lancers
