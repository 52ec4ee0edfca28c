#pragma once

#include <string>
#include <utility>

namespace lancers::physics_backend {

// A value, or a message naming the call and the fault. On error Value() is a default T (a null
// handle, an empty list), so reading it unchecked is wrong but never undefined.
template <typename T>
class PhysicsResult {
 public:
  PhysicsResult(T value) : value(std::move(value)), ok(true) {}
  static PhysicsResult Error(std::string message) {
    PhysicsResult result{T{}};
    result.ok = false;
    result.message = std::move(message);
    return result;
  }

  bool IsOk() const { return ok; }
  explicit operator bool() const { return ok; }
  const T& Value() const { return value; }
  T& Value() { return value; }
  const std::string& Message() const { return message; }

 private:
  T value;
  std::string message;
  bool ok;
};

}  // namespace lancers::physics_backend
