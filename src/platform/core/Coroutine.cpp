/*
 * Suspends timed sequences on a wait and resumes them once it is over. The await_transform
 * overloads record the wait in the promise; CoroutineScheduler owns the frames from Start on,
 * checks the waits in Tick and resumes those that are ready. Stopping just flags entries, and
 * Compact frees the flagged frames. An awaited child gets an entry of its own with its parent's id
 * and owner, so both stop together.
 */
#include "platform/core/Coroutine.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/system/Log.h"

namespace lancers {

namespace {
TimeState Now() {
  Engine* e = Engine::Current();
  return e ? e->time() : TimeState{};
}
}  // namespace

// The language still goes on to final_suspend, which sets done, so a parent awaiting this sequence
// continues.
void Coroutine::promise_type::unhandled_exception() {
  // Exceptions must not cross the frame loop: the sequence just ends.
  Log::EngineError("a timed sequence ended with an exception");
}

std::suspend_always Coroutine::promise_type::await_transform(NextFrame) {
  // Suspended in frame 7, it is ready from frame 8 on, since Ready asks for a greater frameCount.
  wait = {Wait::Frame, 0, Now().frameCount, nullptr};
  return {};
}
std::suspend_always Coroutine::promise_type::await_transform(WaitSeconds w) {
  wait = {Wait::GameTime, Now().time + w.seconds, 0, nullptr};
  return {};
}
std::suspend_always Coroutine::promise_type::await_transform(WaitSecondsRealtime w) {
  wait = {Wait::RealTime, Now().unscaledTime + w.seconds, 0, nullptr};
  return {};
}
std::suspend_always Coroutine::promise_type::await_transform(Coroutine&& child) {
  // Taken out of the awaited object, whose destructor would otherwise destroy the child's frame.
  // The shared done flag outlives that frame.
  pendingChild = child.Release();
  wait = {Wait::Child, 0, 0, pendingChild ? pendingChild.promise().done : nullptr};
  return {};
}

Coroutine& Coroutine::operator=(Coroutine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = {};
  }
  return *this;
}

Coroutine::~Coroutine() {
  if (handle_) handle_.destroy();
}

CoroutineScheduler::~CoroutineScheduler() {
  for (auto& e : entries_)
    if (e.handle) e.handle.destroy();
}

CoroutineHandle CoroutineScheduler::Start(Component& owner, Coroutine routine) {
  Coroutine::Handle h = routine.Release();
  if (!h) return {};
  CoroutineHandle id{nextId_++};
  // The entry comes before the first run, so that a StopAll made during it finds the sequence.
  entries_.push_back({Ref<Component>(&owner), h, false, id.id, {}});
  Resume(entries_.size() - 1);
  // Inside a resume, erasing entries would shift the indexes that the outer Resume still uses.
  if (running_ == 0) Compact();
  return id;
}

void CoroutineScheduler::Stop(CoroutineHandle handle) {
  if (!handle) return;
  for (auto& e : entries_)
    if (e.id == handle.id) e.stopped = true;
  if (running_ == 0) Compact();
}

bool CoroutineScheduler::IsRunning(CoroutineHandle handle) const {
  if (!handle) return false;
  for (auto& e : entries_)
    if (e.id == handle.id && !e.stopped && e.handle && !e.handle.done() && e.owner) return true;
  return false;
}

void CoroutineScheduler::StopInactive() {
  for (auto& e : entries_)
    if (!e.owner || !e.owner->gameObject().activeInHierarchy()) e.stopped = true;
  if (running_ == 0) Compact();
}

void CoroutineScheduler::StopAll(const Component& owner) {
  for (auto& e : entries_)
    if (e.owner.get() == &owner) e.stopped = true;
  if (running_ == 0) Compact();
}

void CoroutineScheduler::Resume(size_t index) {
  // A loop rather than recursion: a parent going through many children that end at once must
  // not grow the stack.
  for (;;) {
    Coroutine::Handle h = entries_[index].handle;
    Ref<Component> owner = entries_[index].owner;
    const std::uint64_t id = entries_[index].id;
    ++running_;
    h.resume();
    --running_;
    // entries_ may have grown during the resume; look entries up again by index.
    Coroutine::Handle child = h.promise().pendingChild;
    if (child) {
      h.promise().pendingChild = {};
      // The child has no entry yet, so nothing else would free it.
      if (!owner || entries_[index].stopped) {
        child.destroy();
        return;
      }
      entries_.push_back({owner, child, false, id, h});
      index = entries_.size() - 1;
      continue;
    }
    Coroutine::Handle parent = entries_[index].parent;
    if (!h.done() || !parent || entries_[index].stopped) return;
    // Ended: the sequence that awaited it goes on now, as after a plain call.
    size_t p = 0;
    while (p < entries_.size() && entries_[p].handle != parent) ++p;
    if (p == entries_.size() || entries_[p].stopped || !entries_[p].owner) return;
    // Flagged for Compact; the loop then resumes the parent by its index.
    entries_[index].stopped = true;
    index = p;
  }
}

bool CoroutineScheduler::Ready(const Coroutine::Wait& w, double gameTime, double realTime) const {
  switch (w.kind) {
    case Coroutine::Wait::None:
      return true;
    case Coroutine::Wait::Frame: {
      Engine* e = Engine::Current();
      return !e || e->time().frameCount > w.afterFrame;
    }
    case Coroutine::Wait::GameTime:
      // The tolerance absorbs rounding: a wait until 0.5 also ends at 0.4999999999.
      return gameTime + 1e-9 >= w.until;
    case Coroutine::Wait::RealTime:
      return realTime + 1e-9 >= w.until;
    case Coroutine::Wait::Child:
      // No flag means an empty child was awaited, which holds nothing up.
      return !w.childDone || *w.childDone;
  }
  return true;
}

void CoroutineScheduler::Tick(double gameTime, double realTime) {
  ++frame_;
  // Sequences added during this pass have had their first run already and wait for the next Tick.
  size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    Entry& e = entries_[i];
    if (e.stopped) continue;
    Component* owner = e.owner.get();
    // Sequences end with their owner, and stop when its object is deactivated.
    if (!owner || !owner->gameObject().activeInHierarchy()) {
      entries_[i].stopped = true;
      continue;
    }
    if (e.handle.done()) {
      e.stopped = true;
      continue;
    }
    if (!Ready(e.handle.promise().wait, gameTime, realTime)) continue;
    // Resume may reallocate entries_, so e must not be used after this.
    Resume(i);
  }
  Compact();
}

void CoroutineScheduler::Compact() {
  // Finished sequences and those whose owner is gone count as stopped too. Frames are destroyed
  // before their entries go, because a handle does not free its frame by itself.
  for (auto& e : entries_)
    if (!e.stopped && (e.handle.done() || !e.owner)) e.stopped = true;
  for (auto& e : entries_)
    if (e.stopped && e.handle) {
      e.handle.destroy();
      e.handle = {};
    }
  std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
}

}  // namespace lancers
