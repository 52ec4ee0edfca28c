/*
 * Copies the bodies, fixtures and weld joints of a game physics world into a separate plain Box2D
 * world, so the two can be stepped side by side. The constructor does the whole copy in a fixed
 * order: world settings, layer bits, bodies with their fixtures, then welds, which need the body
 * map filled first. That map, from source body to copy, also serves later lookups by game body id.
 * If the layers in use do not fit, the constructor returns early with the error text set and an
 * empty world.
 */
#include "RawMirror.h"

#include <algorithm>
#include <vector>

#include "platform/physics_backend/internal/PhysicsWorldImpl.h"

namespace lancers::bench {

namespace {

using physics_backend::PhysicsWorld;

// A fixture with no link, or with a layer outside 0 to kPhysicsLayerCount - 1, counts as layer 0.
int LayerOf(b2Fixture& fixture) {
  const auto* link = reinterpret_cast<const physics_backend::internal::FixtureLink*>(
      fixture.GetUserData().pointer);
  return link && link->layer >= 0 && link->layer < physics_backend::kPhysicsLayerCount ? link->layer
                                                                                       : 0;
}

}  // namespace

RawMirror::RawMirror(PhysicsWorld& game) : game_(game) {
  PhysicsWorld::Impl& impl = game.internals();
  b2World& source = impl.world;
  world_.SetGravity(source.GetGravity());
  world_.SetContinuousPhysics(source.GetContinuousPhysics());
  world_.SetAllowSleeping(source.GetAllowSleeping());
  world_.SetWarmStarting(source.GetWarmStarting());
  world_.SetSubStepping(source.GetSubStepping());
  const physics_backend::LayerCollisionMatrix& matrix = impl.filter.Matrix();

  // Box2D has 16 category bits and the game 32 layers: the layers in use get a bit each, in
  // order of first use, and each layer's mask holds the bits of the layers it collides with.
  std::vector<int> layers;
  for (b2Body* b = source.GetBodyList(); b; b = b->GetNext())
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
      if (std::find(layers.begin(), layers.end(), LayerOf(*f)) == layers.end())
        layers.push_back(LayerOf(*f));
  // Checked before the first body is made, so a refused copy leaves the world empty and the
  // counters at 0.
  if (layers.size() > 16) {
    error = "more than 16 layers in use; Box2D's filter bits cannot tell them apart";
    return;
  }
  // The bit is the layer's place in the list: with layers {5, 0, 9}, layer 9 is at index 2 and
  // gets 1 << 2 = 4. The list was built from the same fixtures, so the search finds each layer
  // asked for.
  auto category = [&](int layer) {
    return uint16_t(1u << (std::find(layers.begin(), layers.end(), layer) - layers.begin()));
  };
  // Repacks a matrix row from game layer numbers to list places: with layers {5, 0, 9} and a row
  // with bits 0 and 9 set, the mask is 2 | 4 = 6.
  auto mask = [&](int layer) {
    uint16_t bits = 0;
    for (int other : layers)
      if ((matrix[layer] >> other) & 1u) bits |= category(other);
    return bits;
  };

  // Box2D puts new bodies, fixtures and joints at the head of its lists: copying in reverse
  // list order gives the copy the same lists, so its solver walks them in the same order.
  std::vector<b2Body*> sourceBodies;
  for (b2Body* b = source.GetBodyList(); b; b = b->GetNext()) sourceBodies.push_back(b);
  for (auto it = sourceBodies.rbegin(); it != sourceBodies.rend(); ++it) {
    b2Body& from = **it;
    b2BodyDef def;
    def.type = from.GetType();
    def.position = from.GetPosition();
    def.angle = from.GetAngle();
    def.linearVelocity = from.GetLinearVelocity();
    def.angularVelocity = from.GetAngularVelocity();
    def.linearDamping = from.GetLinearDamping();
    def.angularDamping = from.GetAngularDamping();
    def.allowSleep = from.IsSleepingAllowed();
    def.awake = from.IsAwake();
    def.fixedRotation = from.IsFixedRotation();
    def.bullet = from.IsBullet();
    def.enabled = from.IsEnabled();
    def.gravityScale = from.GetGravityScale();
    b2Body* copy = world_.CreateBody(&def);
    std::vector<b2Fixture*> sourceFixtures;
    for (b2Fixture* f = from.GetFixtureList(); f; f = f->GetNext()) sourceFixtures.push_back(f);
    for (auto f = sourceFixtures.rbegin(); f != sourceFixtures.rend(); ++f) {
      b2Fixture& fixture = **f;
      b2FixtureDef fd;
      // CreateFixture clones the shape, so the two worlds do not share it.
      fd.shape = fixture.GetShape();
      fd.friction = fixture.GetFriction();
      fd.restitution = fixture.GetRestitution();
      fd.restitutionThreshold = fixture.GetRestitutionThreshold();
      fd.density = fixture.GetDensity();
      fd.isSensor = fixture.IsSensor();
      fd.filter.categoryBits = category(LayerOf(fixture));
      fd.filter.maskBits = mask(LayerOf(fixture));
      copy->CreateFixture(&fd);
      ++fixtures;
    }
    b2MassData mass;
    from.GetMassData(&mass);
    // Set after the last fixture, because CreateFixture recomputes the mass from density and would
    // overwrite it.
    if (from.GetType() == b2_dynamicBody) copy->SetMassData(&mass);
    copies_[&from] = copy;
    ++bodies;
  }

  std::vector<b2Joint*> sourceJoints;
  for (b2Joint* j = source.GetJointList(); j; j = j->GetNext()) sourceJoints.push_back(j);
  for (auto it = sourceJoints.rbegin(); it != sourceJoints.rend(); ++it) {
    if ((*it)->GetType() != e_weldJoint) continue;  // the game makes welds only
    auto& from = *static_cast<b2WeldJoint*>(*it);
    b2WeldJointDef def;
    // The loop above copied each source body, so at() finds both ends.
    def.bodyA = copies_.at(from.GetBodyA());
    def.bodyB = copies_.at(from.GetBodyB());
    def.localAnchorA = from.GetLocalAnchorA();
    def.localAnchorB = from.GetLocalAnchorB();
    def.referenceAngle = from.GetReferenceAngle();
    def.stiffness = from.GetStiffness();
    def.damping = from.GetDamping();
    def.collideConnected = from.GetCollideConnected();
    world_.CreateJoint(&def);
    ++joints;
  }
  // Counted in the source, since Box2D finds the copy's contacts only when it steps.
  contacts = TouchingContacts(source);
}

b2Body* RawMirror::BodyOf(physics_backend::BodyId body) const {
  const auto* record = game_.internals().bodies.Get(body);
  if (!record) return nullptr;
  auto it = copies_.find(record->body);
  return it == copies_.end() ? nullptr : it->second;
}

b2World& Box2DOf(physics_backend::PhysicsWorld& game) {
  return game.internals().world;
}

// Box2D also lists contacts whose bounding boxes merely overlap, hence the IsTouching test.
int TouchingContacts(b2World& world) {
  int touching = 0;
  for (b2Contact* c = world.GetContactList(); c; c = c->GetNext())
    if (c->IsTouching()) ++touching;
  return touching;
}

}  // namespace lancers::bench
