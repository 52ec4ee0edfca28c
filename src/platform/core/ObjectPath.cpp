/*
 * Turns slash-separated paths into objects and back. FindAmong matches one segment within one list
 * of siblings, and the children of the match become the list for the next segment. PathFromRoot
 * climbs the parents instead, counting earlier siblings of the same name, and joins the segments
 * in reverse.
 */
#include "platform/core/ObjectPath.h"

#include <charconv>

#include "platform/core/GameObject.h"

namespace lancers {

namespace {

GameObject* FindAmong(const std::vector<std::unique_ptr<GameObject>>& list, std::string_view seg) {
  for (auto& o : list)
    if (o->name == seg) return o.get();
  // Only the last '#' splits, so "a#b#2" means the third sibling named "a#b".
  size_t hash = seg.rfind('#');
  if (hash == std::string_view::npos) return nullptr;
  std::string_view base = seg.substr(0, hash);
  std::string_view digits = seg.substr(hash + 1);
  int index = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
  if (ec != std::errc() || end != digits.data() + digits.size() || index < 0) return nullptr;
  // The index drops only on a matching name: for "Gun#1" the first Gun takes it from 1 to 0 and
  // the second is returned.
  for (auto& o : list)
    if (o->name == base && index-- == 0) return o.get();
  return nullptr;
}

}  // namespace

GameObject* FindChildByPath(const GameObject& from, std::string_view path) {
  const GameObject* current = &from;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view seg = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    // Empty segments are skipped, so "a//b" equals "a/b", and an empty path gives `from` itself.
    if (seg.empty()) continue;
    current = FindAmong(current->children(), seg);
    if (!current) return nullptr;
  }
  return const_cast<GameObject*>(current);
}

GameObject* FindInRoots(const std::vector<std::unique_ptr<GameObject>>& roots,
                        std::string_view path) {
  size_t slash = path.find('/');
  GameObject* root = FindAmong(roots, path.substr(0, slash));
  if (!root || slash == std::string_view::npos) return root;
  return FindChildByPath(*root, path.substr(slash + 1));
}

std::string PathFromRoot(const GameObject& object) {
  std::vector<std::string> segs;
  for (const GameObject* o = &object; o; o = o->parent()) {
    int before = 0;
    for (auto& sib : o->siblings()) {
      if (sib.get() == o) break;
      if (sib->name == o->name) ++before;
    }
    segs.push_back(before > 0 ? o->name + "#" + std::to_string(before) : o->name);
  }
  std::string out;
  for (auto it = segs.rbegin(); it != segs.rend(); ++it) {
    if (!out.empty()) out += '/';
    out += *it;
  }
  return out;
}

}  // namespace lancers
