/*
 * Turns the engine's contact callbacks, which come once per pair of fixtures, into events for
 * pairs of shapes. The touches map counts the fixture contacts of each pair; in the plain case a
 * count leaving zero queues a begin event in pending and a count returning to zero queues an end
 * event, until TakeEvents collects them. When one shape replaces another, CarryTouches must run
 * before the old one is removed. BeginContact then resumes the touches that go on, and
 * SettleCarried ends the rest.
 */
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
  // The engine may report a pair in either order, so the smaller key goes first: (7, 3) and (3, 7)
  // both give low 3 and high 7.
  const uint64_t keyA = a.Key();
  const uint64_t keyB = b.Key();
  return PairKey{std::min(keyA, keyB), std::max(keyA, keyB)};
}

void ContactRecorder::BeginContact(b2Contact* contact) {
  const FixtureLink* linkA = LinkOf(contact->GetFixtureA());
  const FixtureLink* linkB = LinkOf(contact->GetFixtureB());
  if (linkA == nullptr || linkB == nullptr) return;
  PairTouch& touch = touches[KeyOf(linkA->shape, linkB->shape)];
  const bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
  if (touch.carried) {
    // A rebuilt shape touching what its old self touched: the same touch goes on, unless it
    // changed kind (a collider made a trigger), which ends it and begins a new one.
    touch.carried = false;
    if (touch.trigger == trigger) {
      touch.fixtureTouches = 1;
      return;
    }
    pending.push_back(EndOf(touch));
  }
  // Only the first fixture contact of a pair raises an event. A polygon of three pieces landing
  // flat on a box counts up to 3 but begins once.
  if (touch.fixtureTouches++ > 0) return;

  touch.trigger = trigger;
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
  // Velocity of A as seen from B at the touch point, with the spin of both bodies included.
  event.relativeVelocity = ToGlm(bodyA->GetLinearVelocityFromWorldPoint(point) -
                                 bodyB->GetLinearVelocityFromWorldPoint(point));
  pending.push_back(event);
}

void ContactRecorder::EndContact(b2Contact* contact) {
  const FixtureLink* linkA = LinkOf(contact->GetFixtureA());
  const FixtureLink* linkB = LinkOf(contact->GetFixtureB());
  if (linkA == nullptr || linkB == nullptr) return;
  const auto found = touches.find(KeyOf(linkA->shape, linkB->shape));
  // Expected after CarryTouches: the pair is already filed under the new shape when the old
  // fixtures are destroyed.
  if (found == touches.end()) return;
  PairTouch& touch = found->second;
  if (--touch.fixtureTouches > 0) return;

  if (!linkA->dying && !linkB->dying) {
    ContactEvent event = EndOf(touch);
    event.point = ToGlm(OverlapCentre(contact));
    pending.push_back(event);
  }
  touches.erase(found);
}

ContactEvent ContactRecorder::EndOf(const PairTouch& touch) {
  ContactEvent event;
  event.kind = touch.trigger ? ContactEvent::Kind::TriggerEnd : ContactEvent::Kind::CollisionEnd;
  event.shapeA = touch.shapeA;
  event.shapeB = touch.shapeB;
  event.bodyA = touch.bodyA;
  event.bodyB = touch.bodyB;
  return event;
}

void ContactRecorder::CarryTouches(ShapeId from, ShapeId to, BodyId toBody) {
  std::vector<PairKey> keys;
  for (const auto& [key, touch] : touches)
    if (touch.shapeA == from || touch.shapeB == from) keys.push_back(key);
  // The map's order must not leak into the order of later end events.
  std::sort(keys.begin(), keys.end(),
            [](PairKey a, PairKey b) { return a.low != b.low ? a.low < b.low : a.high < b.high; });
  for (PairKey key : keys) {
    // A copy, because the erase below destroys the entry in the map.
    PairTouch touch = touches[key];
    touches.erase(key);
    const bool fromIsA = touch.shapeA == from;
    const ShapeId other = fromIsA ? touch.shapeB : touch.shapeA;
    if (other == from) continue;
    (fromIsA ? touch.shapeA : touch.shapeB) = to;
    (fromIsA ? touch.bodyA : touch.bodyB) = toBody;
    touch.fixtureTouches = 0;
    touch.carried = true;
    const PairKey carriedKey = KeyOf(to, other);
    // The new pieces may already have taken the touch up themselves.
    if (touches.contains(carriedKey)) continue;
    touches.emplace(carriedKey, touch);
    carried.push_back(carriedKey);
  }
}

// Meant to run once the new pieces have had a step in which to touch. Keys whose touch was resumed
// or forgotten since are skipped, and each touch still marked as carried gets its end event,
// without a contact point.
void ContactRecorder::SettleCarried() {
  for (PairKey key : carried) {
    const auto found = touches.find(key);
    if (found == touches.end() || !found->second.carried) continue;
    pending.push_back(EndOf(found->second));
    touches.erase(found);
  }
  carried.clear();
}

void ContactRecorder::TakeEvents(std::vector<ContactEvent>& into) {
  // Swapping hands over the events and leaves pending empty, with the caller's old buffer ready
  // for reuse.
  into.clear();
  into.swap(pending);
}

// Drops the shape's touches without end events. Their keys may stay in carried, which is why
// SettleCarried looks each one up again.
void ContactRecorder::ForgetShape(ShapeId shape) {
  std::erase_if(touches, [shape](const auto& entry) {
    return entry.second.shapeA == shape || entry.second.shapeB == shape;
  });
}

}  // namespace lancers::physics_backend::internal
