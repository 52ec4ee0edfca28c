#pragma once
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace lancers {

// State other modules hang on an owner (the engine, a scene), one of each type, made on first
// use from the owner. `ServiceBase` is the owner's service base class.
template <class ServiceBase, class Owner>
class ServiceMap {
 public:
  template <class S>
  S& Get(Owner& owner) {
    auto& slot = services_[typeid(S)];
    if (!slot) slot = std::make_unique<S>(owner);
    return static_cast<S&>(*slot);
  }
  template <class S>
  S* Find() const {
    auto it = services_.find(typeid(S));
    return it == services_.end() ? nullptr : static_cast<S*>(it->second.get());
  }
  template <class S>
  void Set(std::unique_ptr<S> service) {
    services_[typeid(S)] = std::move(service);
  }
  void Clear() { services_.clear(); }
  template <class F>
  void ForEach(F&& f) {
    for (auto& [type, service] : services_) f(*service);
  }

 private:
  std::unordered_map<std::type_index, std::unique_ptr<ServiceBase>> services_;
};

}  // namespace lancers
