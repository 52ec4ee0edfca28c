#pragma once

// Internal to the physics back-end.

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/physics_backend/PhysicsHandle.h"

namespace lancers::physics_backend::internal {

// Generation-checked storage behind the public handles. Freed slots are reused last-in first-out,
// which keeps handle values a pure function of the call sequence.
template <typename Record, typename Tag>
class SlotPool {
 public:
  using Handle = PhysicsHandle<Tag>;

  Handle Allocate(Record record) {
    uint32_t index;
    if (!freeSlots.empty()) {
      index = freeSlots.back();
      freeSlots.pop_back();
    } else {
      index = static_cast<uint32_t>(slots.size());
      slots.push_back(Slot{});
    }
    Slot& slot = slots[index];
    slot.record = std::move(record);
    slot.alive = true;
    ++liveCount;
    return Handle{index, slot.generation};
  }

  // Null for a null, stale or foreign handle.
  Record* Get(Handle handle) {
    if (handle.index >= slots.size()) return nullptr;
    Slot& slot = slots[handle.index];
    return slot.alive && slot.generation == handle.generation ? &slot.record : nullptr;
  }
  const Record* Get(Handle handle) const { return const_cast<SlotPool*>(this)->Get(handle); }

  // The live record's handle at `index`, which Box2D's pointer-sized user data can carry on
  // any machine; a null handle when the slot is free.
  Handle HandleAt(uint32_t index) const {
    if (index >= slots.size() || !slots[index].alive) return Handle{};
    return Handle{index, slots[index].generation};
  }

  void Free(Handle handle) {
    if (Get(handle) == nullptr) return;
    Slot& slot = slots[handle.index];
    slot.record = Record{};
    slot.alive = false;
    // Generation 0 is reserved for null handles.
    slot.generation = slot.generation == UINT32_MAX ? 1 : slot.generation + 1;
    freeSlots.push_back(handle.index);
    --liveCount;
  }

  size_t Size() const { return liveCount; }

 private:
  struct Slot {
    Record record{};
    uint32_t generation = 1;
    bool alive = false;
  };

  std::vector<Slot> slots;
  std::vector<uint32_t> freeSlots;
  size_t liveCount = 0;
};

}  // namespace lancers::physics_backend::internal
