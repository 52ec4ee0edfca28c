#pragma once
#include <string>
#include <vector>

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
  // A template document, {"objects": [root]}, loadable by resource path. Paths start at `root`;
  // a reference to an object outside it cannot be kept in a template and is written as null.
  // The paths (in the scene) of such objects are appended to `dropped`, once each, if given.
  //
  // With `FieldsWritten::ChangedOnly` an object leaves out the tag, layer, active flag and
  // transform members that are at their defaults, and a component the fields that equal those
  // of a freshly made component of its type: loading fills them in alike, and a template that
  // is read at every match start is a third of the size to parse.
  enum class FieldsWritten { All, ChangedOnly };
  static Json WriteTemplate(const GameObject& root, std::vector<std::string>* dropped = nullptr,
                            FieldsWritten fields = FieldsWritten::All);
  // The dump text: two-space indentation and a final newline, stable across runs.
  static std::string Dump(const Json& doc);
  // The same document laid out for files kept in the repository: whatever fits in 100 columns
  // stays on one line, a longer object or array opens up and packs its short members several
  // to a line. Reads back to the same JSON as Dump; a final newline.
  static std::string DumpPacked(const Json& doc);
};

}  // namespace lancers
