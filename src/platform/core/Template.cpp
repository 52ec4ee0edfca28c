/*
 * Loads object trees from JSON resources and remembers which template owns each root, so that a
 * bare object can be traced back to its resource path. The constructor and destructor keep a
 * process-wide map in step with the living templates, and PathOfRoot reads it; one mutex guards
 * all three.
 */
#include "platform/core/Template.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "platform/core/AssetCache.h"
#include "platform/core/Engine.h"
#include "platform/core/LoadContext.h"
#include "platform/core/SceneLoader.h"

namespace lancers {

namespace {
// Templates load on the scene worker thread too.
std::mutex& RootsMutex() {
  static std::mutex m;
  return m;
}
std::map<const GameObject*, const Template*>& Roots() {
  static std::map<const GameObject*, const Template*> roots;
  return roots;
}
}  // namespace

Template::Template(std::unique_ptr<GameObject> root) : root_(std::move(root)) {
  std::lock_guard lock(RootsMutex());
  Roots()[root_.get()] = this;
}

Template::~Template() {
  std::lock_guard lock(RootsMutex());
  // Runs before root_ is destroyed, so the map never keeps the address of a freed root.
  Roots().erase(root_.get());
}

std::optional<std::string> Template::PathOfRoot(const GameObject& object) {
  // A template's root has neither scene nor parent, so other objects mostly leave here without
  // taking the lock.
  if (object.scene() || object.parent()) return std::nullopt;
  std::lock_guard lock(RootsMutex());
  auto it = Roots().find(&object);
  if (it == Roots().end() || it->second->assetPath.empty()) return std::nullopt;
  return it->second->assetPath;
}

std::shared_ptr<Template> Template::LoadAsset(const std::string& path, LoadContext& ctx) {
  AssetCache* assets = ctx.assets();
  if (!assets || !ctx.registry()) ctx.Fail("templates can only be loaded by a running engine");
  std::vector<std::string> ownStack;
  std::vector<std::string>& stack = ctx.templateStack ? *ctx.templateStack : ownStack;
  // If A holds B and B holds A, the stack is [A, B] when A comes up again, and the load fails
  // instead of recursing.
  if (std::find(stack.begin(), stack.end(), path) != stack.end())
    ctx.Fail("template \"" + path + "\" contains itself");
  auto file = assets->FilePath("Resources/" + path + ".json");
  if (!file) ctx.Fail("template path \"" + path + "\" leaves the asset folder");
  std::string display = "Resources/" + path + ".json";
  Json doc = SceneLoader::ReadJsonFile(*file, display);
  stack.push_back(path);
  SceneLoader loader(*ctx.registry(), assets);
  std::unique_ptr<GameObject> root = loader.BuildTemplate(doc, display, &stack);
  // Popped again so that one template used twice side by side is not taken for a cycle.
  stack.pop_back();
  return std::make_shared<Template>(std::move(root));
}

}  // namespace lancers
