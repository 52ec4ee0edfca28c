#pragma once

namespace lancers::physics_backend {

// Static bodies never move; kinematic bodies move only by the velocity they are given and push
// dynamic bodies without being pushed back; dynamic bodies are simulated.
enum class BodyType { Static, Kinematic, Dynamic };

}  // namespace lancers::physics_backend
