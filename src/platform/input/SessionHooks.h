#pragma once
#include <functional>
#include <optional>
#include <string>

#include "platform/core/MathTypes.h"

namespace lancers {

// What session events need from modules above the input layer. The runner owns one and the
// game fills it once its camera and screens exist; an unset hook makes the events that need it
// fail with an error naming their script line.
struct SessionHooks {
  // World units to screen pixels (origin bottom-left) through the main camera; nullopt when
  // there is no camera to map with.
  std::function<std::optional<Vector2>(Vector2 world)> worldToScreen;
  // Presses and releases the control at an object path; returns what went wrong, or empty.
  std::function<std::string(const std::string& path)> click;
};

}  // namespace lancers
