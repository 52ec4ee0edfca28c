#pragma once

#include <cstdint>
#include <functional>

namespace lancers::physics_backend {

// A handle names one object inside a PhysicsWorld. The generation changes every time a slot is
// reused, so a handle kept past its object's destruction is recognised as stale instead of
// silently addressing whatever lives in the slot now. A default handle is null.
template <typename Tag>
struct PhysicsHandle {
  uint32_t index = 0;
  uint32_t generation = 0;

  bool IsNull() const { return generation == 0; }
  // A single number for maps and logs; unique per handle within one world.
  uint64_t Key() const { return (uint64_t{generation} << 32) | index; }

  friend bool operator==(PhysicsHandle, PhysicsHandle) = default;
  friend auto operator<=>(PhysicsHandle, PhysicsHandle) = default;
};

struct BodyTag;
struct ShapeTag;
struct JointTag;

using BodyId = PhysicsHandle<BodyTag>;
using ShapeId = PhysicsHandle<ShapeTag>;
using JointId = PhysicsHandle<JointTag>;

}  // namespace lancers::physics_backend

template <typename Tag>
struct std::hash<lancers::physics_backend::PhysicsHandle<Tag>> {
  size_t operator()(lancers::physics_backend::PhysicsHandle<Tag> handle) const noexcept {
    return std::hash<uint64_t>{}(handle.Key());
  }
};
