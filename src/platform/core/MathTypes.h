/*
 * Names GLM's float vector, quaternion and matrix types for the engine, and adds an RGBA colour
 * that defaults to opaque black.
 */
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace lancers {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

struct Color {
  float r = 0, g = 0, b = 0, a = 1;
  // Compares the channels exactly, with no tolerance.
  bool operator==(const Color&) const = default;
  glm::vec4 ToVec4() const { return {r, g, b, a}; }
  static Color White() { return {1, 1, 1, 1}; }
  static Color Black() { return {0, 0, 0, 1}; }
  static Color Clear() { return {0, 0, 0, 0}; }
};

}  // namespace lancers
