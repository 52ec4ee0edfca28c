#pragma once

#include <string>
#include <utility>

namespace lancers::physics_backend {

// Outcome of a call that returns nothing else: ok, or a message naming the call and the fault.
class PhysicsStatus {
 public:
  static PhysicsStatus Ok() { return PhysicsStatus(); }
  static PhysicsStatus Error(std::string message) {
    PhysicsStatus status;
    status.message = std::move(message);
    status.failed = true;
    return status;
  }

  bool IsOk() const { return !failed; }
  explicit operator bool() const { return !failed; }
  const std::string& Message() const { return message; }

 private:
  std::string message;
  bool failed = false;
};

}  // namespace lancers::physics_backend
