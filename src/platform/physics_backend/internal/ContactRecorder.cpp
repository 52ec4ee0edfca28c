#include "platform/physics_backend/internal/ContactRecorder.h"

#include <algorithm>

#include "platform/physics_backend/internal/FixtureLink.h"

namespace lancers::physics_backend::internal {

namespace {

const FixtureLink* LinkOf(b2Fixture* fixture) {
  return reinterpret_cast<const FixtureLink*>(fixture->GetUserData().pointer);
}

glm::vec2 ToGlm(b2Vec2 v) {
  return glm::vec2(v.x, v.y);
}

// A sensor touch has no manifold, so take the middle of where the two fixtures' bounds overlap.
b2Vec2 OverlapCentre(b2Contact* contact) {
  b2Fixture* fixtureA = contact->GetFixtureA();
  b2Fixture* fixtureB = contact->GetFixtureB();
  b2AABB boundsA;
  b2AABB boundsB;
  fixtureA->GetShape()->ComputeAABB(&boundsA, fixtureA->GetBody()->GetTransform(),
                                    contact->GetChildIndexA());
  fixtureB->GetShape()->ComputeAABB(&boundsB, fixtureB->GetBody()->GetTransform(),
                                    contact->GetChildIndexB());
  const b2Vec2 lower = b2Max(boundsA.lowerBound, boundsB.lowerBound);
  const b2Vec2 upper = b2Min(boundsA.upperBound, boundsB.upperBound);
  return 0.5f * (lower + upper);
}

}  // namespace

ContactRecorder::PairKey ContactRecorder::KeyOf(ShapeId a, ShapeId b) {
  const uint64_t keyA = a.Key();
  const uint64_t keyB = b.Key();
  return PairKey{std::min(keyA, keyB), std::max(keyA, keyB)};
}

void ContactRecorder::BeginContact(b2Contact* contact) {
  const FixtureLink* linkA = LinkOf(contact->GetFixtureA());
  const FixtureLink* linkB = LinkOf(contact->GetFixtureB());
  if (linkA == nullptr || linkB == nullptr) return;
  PairTouch& touch = touches[KeyOf(linkA->shape, linkB->shape)];
  if (touch.fixtureTouches++ > 0) return;

  touch.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
  touch.shapeA = linkA->shape;
  touch.shapeB = linkB->shape;
  touch.bodyA = linkA->body;
  touch.bodyB = linkB->body;

  ContactEvent event;
  event.kind =
      touch.trigger ? ContactEvent::Kind::TriggerBegin : ContactEvent::Kind::CollisionBegin;
  event.shapeA = linkA->shape;
  event.shapeB = linkB->shape;
  event.bodyA = linkA->body;
  event.bodyB = linkB->body;

  b2Vec2 point;
  if (touch.trigger) {
    point = OverlapCentre(contact);
  } else {
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    const int count = std::max(contact->GetManifold()->pointCount, 1);
    point = b2Vec2_zero;
    for (int i = 0; i < count; ++i) point += manifold.points[i];
    point *= 1.0f / static_cast<float>(count);
    event.normal = ToGlm(manifold.normal);
  }
  event.point = ToGlm(point);
  const b2Body* bodyA = contact->GetFixtureA()->GetBody();
  const b2Body* bodyB = contact->GetFixtureB()->GetBody();
  event.relativeVelocity = ToGlm(bodyA->GetLinearVelocityFromWorldPoint(point) -
                                 bodyB->GetLinearVelocityFromWorldPoint(point));
  pending.push_back(event);
}

void ContactRecorder::EndContact(b2Contact* contact) {
  const FixtureLink* linkA = LinkOf(contact->GetFixtureA());
  const FixtureLink* linkB = LinkOf(contact->GetFixtureB());
  if (linkA == nullptr || linkB == nullptr) return;
  const auto found = touches.find(KeyOf(linkA->shape, linkB->shape));
  if (found == touches.end()) return;
  PairTouch& touch = found->second;
  if (--touch.fixtureTouches > 0) return;

  if (!linkA->dying && !linkB->dying) {
    ContactEvent event;
    event.kind = touch.trigger ? ContactEvent::Kind::TriggerEnd : ContactEvent::Kind::CollisionEnd;
    event.shapeA = touch.shapeA;
    event.shapeB = touch.shapeB;
    event.bodyA = touch.bodyA;
    event.bodyB = touch.bodyB;
    event.point = ToGlm(OverlapCentre(contact));
    pending.push_back(event);
  }
  touches.erase(found);
}

void ContactRecorder::TakeEvents(std::vector<ContactEvent>& into) {
  into.clear();
  into.swap(pending);
}

void ContactRecorder::ForgetShape(ShapeId shape) {
  std::erase_if(touches, [shape](const auto& entry) {
    return entry.second.shapeA == shape || entry.second.shapeB == shape;
  });
}

}  // namespace lancers::physics_backend::internal
