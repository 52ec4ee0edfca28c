#pragma once
#include <string>

namespace lancers {

class Engine;

// Presses and releases the Button of the object at `path` ("Canvas/DrawLayer/FightButton": a
// root of the active scene, else of the persistent objects, then children by name; see
// ObjectPath.h). Returns what stopped the click, or "" when it clicked.
std::string ClickByPath(Engine& engine, const std::string& path);

}  // namespace lancers
