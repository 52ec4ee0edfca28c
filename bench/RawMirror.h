#pragma once
// A raw Box2D copy of a game physics world, for benchmarks that pair the game's step with plain
// Box2D stepping the very same bodies and joints.
#include <box2d/box2d.h>

#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/physics_backend/PhysicsWorld.h"

namespace lancers::bench {

// Built from the game world's own Box2D objects as they are at the moment of the copy: every
// body with its pose, velocities, damping, mass, inertia and flags; every fixture with its
// geometry (convex pieces included), material and sensor flag, its layer turned into Box2D's own
// category and mask bits from the layer matrix; every weld with its anchors, reference angle and
// softness. It steps with no listener and no custom filter, as a game written straight on Box2D
// would. Gravity, continuous collision and sleeping follow the game world.
class RawMirror {
 public:
  explicit RawMirror(physics_backend::PhysicsWorld& game);

  b2World& world() { return world_; }
  void Step(float dt) { world_.Step(dt, 8, 3); }
  // The copy of a game body, or null when the body did not exist at the copy.
  b2Body* BodyOf(physics_backend::BodyId body) const;

  int bodies = 0;
  int fixtures = 0;
  int joints = 0;
  int contacts = 0;   // the game's touching contacts at the copy
  std::string error;  // why no copy could be made; empty when it was

 private:
  b2World world_{b2Vec2(0.0f, -9.81f)};
  physics_backend::PhysicsWorld& game_;
  std::unordered_map<const b2Body*, b2Body*> copies_;
};

// The game world's own Box2D world, to read from.
b2World& Box2DOf(physics_backend::PhysicsWorld& game);

// Touching contacts in a Box2D world now: a check that both sides of a pair are in the same
// state of play.
int TouchingContacts(b2World& world);

}  // namespace lancers::bench
