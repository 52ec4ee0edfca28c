#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lancers {

class GameObject;

// Paths name objects by the names from a root down, separated by '/'. When siblings share a
// name, "name#n" picks the n-th of them (from 0); a segment that matches a name exactly wins.
GameObject* FindChildByPath(const GameObject& from, std::string_view path);
GameObject* FindInRoots(const std::vector<std::unique_ptr<GameObject>>& roots,
                        std::string_view path);
// The path of `object` from its root, with "#n" only where a sibling before it has its name.
std::string PathFromRoot(const GameObject& object);

}  // namespace lancers
