#pragma once

#include <memory>
#include <string>
#include <utility>

namespace lancers::physics_backend {

// Outcome of a call that returns nothing else: ok, or a message naming the call and the fault.
// An ok status holds no string: the force calls return one for every body at every step.
class PhysicsStatus {
 public:
  static PhysicsStatus Ok() { return PhysicsStatus(); }
  static PhysicsStatus Error(std::string message) {
    PhysicsStatus status;
    status.message = std::make_shared<const std::string>(std::move(message));
    return status;
  }

  bool IsOk() const { return !message; }
  explicit operator bool() const { return !message; }
  const std::string& Message() const {
    static const std::string none;
    return message ? *message : none;
  }

 private:
  std::shared_ptr<const std::string> message;
};

}  // namespace lancers::physics_backend
