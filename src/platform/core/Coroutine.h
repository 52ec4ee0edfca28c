#pragma once
#include <coroutine>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Ref.h"

namespace lancers {

class Component;

// What a suspended sequence waits for.
struct NextFrame {};
struct WaitSeconds {
  float seconds;
};  // game time
struct WaitSecondsRealtime {
  float seconds;
};  // real time, runs on while timeScale is 0

// A timed sequence: a C++20 coroutine returning Coroutine, started with
// Behaviour::StartCoroutine and owned by that behaviour.
//   Coroutine Blink() { for (;;) { Toggle(); co_await WaitSeconds{0.5f}; } }
// It may also co_await another Coroutine, which runs as its child until it finishes.
class Coroutine {
 public:
  struct Wait {
    enum Kind { None, Frame, GameTime, RealTime, Child } kind = None;
    double until = 0;
    long afterFrame = 0;
    std::shared_ptr<bool> childDone;
  };

  struct promise_type {
    Wait wait;
    std::shared_ptr<bool> done = std::make_shared<bool>(false);
    // A child handed over by co_await, picked up by the scheduler.
    std::coroutine_handle<promise_type> pendingChild;

    Coroutine get_return_object() {
      return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept {
      *done = true;
      return {};
    }
    void return_void() {}
    void unhandled_exception();

    std::suspend_always await_transform(NextFrame);
    std::suspend_always await_transform(WaitSeconds w);
    std::suspend_always await_transform(WaitSecondsRealtime w);
    std::suspend_always await_transform(Coroutine&& child);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Coroutine() = default;
  explicit Coroutine(Handle h) : handle_(h) {}
  Coroutine(Coroutine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Coroutine& operator=(Coroutine&& other) noexcept;
  Coroutine(const Coroutine&) = delete;
  ~Coroutine();

  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

 private:
  Handle handle_;
};

// Names one started sequence (with the sequences it awaits), to stop it alone. Empty when
// default-made or when the sequence could not start.
struct CoroutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const CoroutineHandle&) const = default;
};

// Runs the sequences of every behaviour: each frame after the Updates.
class CoroutineScheduler {
 public:
  ~CoroutineScheduler();
  CoroutineHandle Start(Component& owner, Coroutine routine);
  void StopAll(const Component& owner);
  // Stops every sequence whose owner's object is no longer active in the hierarchy.
  void StopInactive();
  // Stops the sequence and any child it is awaiting; a finished or unknown one is ignored.
  void Stop(CoroutineHandle handle);
  // Started and neither finished nor stopped.
  bool IsRunning(CoroutineHandle handle) const;
  void Tick(double gameTime, double realTime);
  size_t count() const { return entries_.size(); }

 private:
  struct Entry {
    Ref<Component> owner;
    Coroutine::Handle handle;
    bool stopped = false;
    std::uint64_t id = 0;      // shared by a sequence and the children it awaits
    Coroutine::Handle parent;  // the sequence awaiting this one, if any
  };
  // Runs `index` until its next suspension; adopts any child it hands over, and when it ends
  // runs on the parent that awaited it, in the same frame.
  void Resume(size_t index);
  bool Ready(const Coroutine::Wait& wait, double gameTime, double realTime) const;
  void Compact();

  std::vector<Entry> entries_;
  long frame_ = 0;
  int running_ = 0;
  std::uint64_t nextId_ = 1;
};

}  // namespace lancers
