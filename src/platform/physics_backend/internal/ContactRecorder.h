#pragma once

// Internal to the physics back-end: includes the engine's headers.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <box2d/box2d.h>

#include "platform/physics_backend/ContactEvent.h"

namespace lancers::physics_backend::internal {

// Turns the engine's per-fixture touches into one begin and one end per logical shape pair and
// queues them; nothing outside the physics back-end runs while the engine is calling in here.
class ContactRecorder : public b2ContactListener {
 public:
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

  // Events since the last TakeEvents, in the order the engine reported the touches.
  void TakeEvents(std::vector<ContactEvent>& into);
  // Drops any touch bookkeeping left for a shape that no longer exists.
  void ForgetShape(ShapeId shape);
  // Hands the touches of `from`, about to be removed, to `to` on `toBody`, which replaces it. A
  // touch the new pieces resume begins no second time; SettleCarried ends the others.
  void CarryTouches(ShapeId from, ShapeId to, BodyId toBody);
  // After a step: a carried touch that did not resume has ended.
  void SettleCarried();

 private:
  struct PairKey {
    uint64_t low;
    uint64_t high;
    friend bool operator==(PairKey, PairKey) = default;
  };
  struct PairKeyHash {
    size_t operator()(PairKey key) const noexcept {
      return std::hash<uint64_t>{}(key.low * 0x9E3779B97F4A7C15ull ^ key.high);
    }
  };
  struct PairTouch {
    int fixtureTouches = 0;
    bool trigger = false;
    // Its shape was rebuilt and the new pieces have not touched yet.
    bool carried = false;
    // Order of the pair as first reported, reused for its end.
    ShapeId shapeA;
    ShapeId shapeB;
    BodyId bodyA;
    BodyId bodyB;
  };

  static PairKey KeyOf(ShapeId a, ShapeId b);
  static ContactEvent EndOf(const PairTouch& touch);

  // Only looked up, never iterated, so its hashing order cannot leak into the results.
  std::unordered_map<PairKey, PairTouch, PairKeyHash> touches;
  std::vector<ContactEvent> pending;
  std::vector<PairKey> carried;  // in the order they were carried
};

}  // namespace lancers::physics_backend::internal
