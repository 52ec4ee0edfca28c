/*
 * Scene-building and stepping helpers shared by the physics tests, which unwrap each result
 * directly and so suit setups that must succeed.
 */
#pragma once

#include <algorithm>
#include <vector>

#include "platform/physics_backend/PhysicsWorld.h"

namespace lancers::physics_backend::testing {

// A static floor whose top face lies at y = 0.
inline ShapeId AddFloor(PhysicsWorld& world, int layer = 0) {
  // The box spans x from -20 to 20 and y from -1 to 0.
  const BodyId floor = world.CreateBody(BodyDef{.type = BodyType::Static}).Value();
  return world
      .AddBox(floor, ShapeDef{.layer = layer}, glm::vec2(0.0f, -0.5f), glm::vec2(40.0f, 1.0f))
      .Value();
}

// The body comes without shapes, so it touches nothing until the caller adds one.
inline BodyId AddDynamicBody(PhysicsWorld& world, glm::vec2 position, float angle = 0.0f) {
  return world.CreateBody(BodyDef{.type = BodyType::Dynamic, .position = position, .angle = angle})
      .Value();
}

// Steps the world and gathers every event of every step.
inline std::vector<ContactEvent> StepFor(PhysicsWorld& world, int steps) {
  std::vector<ContactEvent> all;
  for (int i = 0; i < steps; ++i) {
    // Step hands back a reference, so its events are copied out before the next step runs.
    const std::vector<ContactEvent>& events = world.Step();
    all.insert(all.end(), events.begin(), events.end());
  }
  return all;
}

inline int CountKind(const std::vector<ContactEvent>& events, ContactEvent::Kind kind) {
  return static_cast<int>(std::count_if(events.begin(), events.end(),
                                        [kind](const ContactEvent& e) { return e.kind == kind; }));
}

}  // namespace lancers::physics_backend::testing
