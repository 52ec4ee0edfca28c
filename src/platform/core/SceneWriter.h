#pragma once
#include <string>

#include "platform/core/Json.h"

namespace lancers {

class Scene;
class GameObject;

// Writes live objects back in the scene file format: every object with its transform and every
// component with all its serialized fields, references as paths.
class SceneWriter {
 public:
  static Json WriteScene(const Scene& scene, const Scene* persistent);
  static Json WriteObject(const GameObject& object, const Scene& scene);
  // The dump text: two-space indentation and a final newline, stable across runs.
  static std::string Dump(const Json& doc);
};

}  // namespace lancers
