/*
 * Runs named operations on components once game time reaches their due time, and implements the
 * Behaviour calls that feed the scheduler and the coroutine runner. Behaviour turns a delay into
 * an absolute time and adds an entry; Tick later looks the operation up by name and calls it.
 * Cancelling only marks entries, and Tick erases the marked ones at its end. Without an engine the
 * Behaviour calls do nothing.
 */
#include "platform/core/InvokeScheduler.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/system/Log.h"

namespace lancers {

void InvokeScheduler::Add(Component& owner, const std::string& method, double at, float period) {
  entries_.push_back({Ref<Component>(&owner), method, at, period});
}

void InvokeScheduler::Cancel(const Component& owner, const std::string* method) {
  // Entries are marked rather than erased because an operation may cancel while Tick is walking
  // the list by index. A null method matches all of the owner's entries.
  for (auto& e : entries_)
    if (e.owner.get() == &owner && (!method || e.method == *method)) e.cancelled = true;
}

bool InvokeScheduler::IsInvoking(const Component& owner, const std::string& method) const {
  for (auto& e : entries_)
    if (!e.cancelled && e.owner.get() == &owner && e.method == method) return true;
  return false;
}

void InvokeScheduler::Tick(double gameTime) {
  // The count is fixed up front, so an entry added by an operation waits for the next Tick even
  // with zero delay.
  size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    if (entries_[i].cancelled) continue;
    Component* owner = entries_[i].owner.get();
    if (!owner) {
      entries_[i].cancelled = true;
      continue;
    }
    // Calls wait while their behaviour is disabled or its object inactive.
    if (gameTime + 1e-9 < entries_[i].at || !owner->isActiveAndEnabled()) continue;
    // Copied because the called operation may add entries and reallocate the vector, which would
    // leave a reference dangling.
    std::string method = entries_[i].method;
    // The entry is updated before the call, so an operation that cancels its own repetition is not
    // overridden afterwards. Repeats advance from the due time, not the current time: due at 2.0
    // with period 0.5, a Tick at 3.1 calls once and moves the entry to 2.5, and later Ticks catch
    // up one call each.
    if (entries_[i].period > 0)
      entries_[i].at += entries_[i].period;
    else
      entries_[i].cancelled = true;
    const OpInfo* op = owner->type().FindOp(method);
    if (!op) {
      Log::EngineWarn("Invoke: " + owner->typeName() + " has no operation \"" + method + "\"");
      entries_[i].cancelled = true;
      continue;
    }
    CallOp(*op, *owner, {});
  }
  std::erase_if(entries_, [](const Entry& e) { return e.cancelled; });
}

void Behaviour::Invoke(const std::string& method, float delay) {
  if (Engine* e = gameObject().engine()) e->invokes().Add(*this, method, e->time().time + delay, 0);
}

void Behaviour::InvokeRepeating(const std::string& method, float delay, float period) {
  if (Engine* e = gameObject().engine())
    e->invokes().Add(*this, method, e->time().time + delay, period);
}

void Behaviour::CancelInvoke() {
  if (Engine* e = gameObject().engine()) e->invokes().Cancel(*this, nullptr);
}

void Behaviour::CancelInvoke(const std::string& method) {
  if (Engine* e = gameObject().engine()) e->invokes().Cancel(*this, &method);
}

bool Behaviour::IsInvoking(const std::string& method) const {
  Engine* e = gameObject().engine();
  return e && e->invokes().IsInvoking(*this, method);
}

CoroutineHandle Behaviour::StartCoroutine(Coroutine routine) {
  Engine* e = gameObject().engine();
  if (!e) return {};
  // Sequences run only while their object is shown; one started while it is hidden never runs.
  if (!gameObject().activeInHierarchy()) {
    Log::EngineWarn("StartCoroutine: \"" + gameObject().name + "\" is inactive; the sequence " +
                    "does not start");
    return {};
  }
  return e->coroutines().Start(*this, std::move(routine));
}

void Behaviour::StopCoroutine(CoroutineHandle handle) {
  if (Engine* e = gameObject().engine()) e->coroutines().Stop(handle);
}

void Behaviour::StopAllCoroutines() {
  if (Engine* e = gameObject().engine()) e->coroutines().StopAll(*this);
}

}  // namespace lancers
