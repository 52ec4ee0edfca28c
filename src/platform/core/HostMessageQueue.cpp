/*
 * Holds posted calls under a mutex until Deliver takes them as one batch and finds each target by
 * name.
 */
#include "platform/core/HostMessageQueue.h"

#include "platform/core/GameObject.h"
#include "platform/system/Log.h"

namespace lancers {

void HostMessageQueue::Post(std::string objectName, std::string method, OpArg arg) {
  std::lock_guard lock(mutex_);
  queue_.push_back({std::move(objectName), std::move(method), std::move(arg)});
}

size_t HostMessageQueue::pending() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

// A batch Deliver has already taken still runs.
void HostMessageQueue::Clear() {
  std::lock_guard lock(mutex_);
  queue_.clear();
}

int HostMessageQueue::Deliver() {
  std::vector<Message> batch;
  {
    std::lock_guard lock(mutex_);
    // Operations run after the lock is released, so one may call Post without deadlocking on the
    // non-recursive mutex.
    batch.swap(queue_);
  }
  int delivered = 0;
  for (auto& m : batch) {
    // Looked up per message, as an earlier one may change what is active.
    GameObject* target = GameObject::Find(m.objectName);
    if (!target) {
      Log::EngineWarn("host message " + m.method + ": no active object \"" + m.objectName + "\"");
      continue;
    }
    if (!target->SendMessage(m.method, m.arg)) {
      Log::EngineWarn("host message " + m.method + ": object \"" + m.objectName +
                      "\" has no such operation");
      continue;
    }
    // Counts messages: one handled by three components adds 1.
    ++delivered;
  }
  return delivered;
}

}  // namespace lancers
