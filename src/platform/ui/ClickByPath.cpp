/*
 * Clicks a button by its object path, without pointer input or a raycast, so a graphic drawn over
 * the button does not block it.
 */
#include "platform/ui/ClickByPath.h"

#include "platform/core/Engine.h"
#include "platform/core/ObjectPath.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"

namespace lancers {

std::string ClickByPath(Engine& engine, const std::string& path) {
  GameObject* object = FindInRoots(engine.activeScene().roots(), path);
  // Tried only when the active scene has no match; an object found there without a Button still
  // ends the search.
  if (!object) object = FindInRoots(engine.persistentScene().roots(), path);
  if (!object) return "no object at path \"" + path + "\"";
  if (!object->activeInHierarchy()) return "\"" + path + "\" is not active";
  Button* button = object->GetComponent<Button>();
  if (!button) return "\"" + path + "\" has no Button";
  if (!button->enabled()) return "the Button of \"" + path + "\" is disabled";
  if (!button->interactable) return "the Button of \"" + path + "\" is not interactable";
  button->Press();
  return "";
}

}  // namespace lancers
