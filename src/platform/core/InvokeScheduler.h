#pragma once
#include <string>
#include <vector>

#include "platform/core/Ref.h"

namespace lancers {

class Component;

// Delayed and repeating calls of registered operations by name, on game time.
class InvokeScheduler {
 public:
  void Add(Component& owner, const std::string& method, double at, float period);
  void Cancel(const Component& owner, const std::string* method);
  bool IsInvoking(const Component& owner, const std::string& method) const;
  void Tick(double gameTime);

 private:
  struct Entry {
    Ref<Component> owner;
    std::string method;
    double at;
    float period;  // <= 0: once
    bool cancelled = false;
  };
  std::vector<Entry> entries_;
};

}  // namespace lancers
