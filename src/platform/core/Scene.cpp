#include "platform/core/Scene.h"

#include "platform/core/Engine.h"
#include "platform/core/ObjectPath.h"

namespace lancers {

Scene::Scene(Engine* engine, std::string name, std::string path, int buildIndex)
    : engine_(engine), name_(std::move(name)), path_(std::move(path)), buildIndex_(buildIndex) {}

Scene::~Scene() {
  // Objects go first so their OnDestroy can still reach the scene's services.
  while (!roots_.empty()) {
    GameObject* last = roots_.back().get();
    if (engine_)
      engine_->DestroyNow(*last);
    else
      roots_.pop_back();
  }
  services_.clear();
}

GameObject* Scene::CreateGameObject(std::string objectName) {
  auto object = std::make_unique<GameObject>(std::move(objectName));
  GameObject* raw = object.get();
  raw->AttachTo(nullptr, this, std::move(object));
  return raw;
}

Component* Scene::FindObjectOfTypeName(std::string_view typeName) const {
  for (auto& root : roots_) {
    std::vector<Component*> all;
    root->CollectComponents(false, all);
    for (Component* c : all)
      if (c->type().name == typeName) return c;
  }
  return nullptr;
}

GameObject* Scene::FindByPath(std::string_view path) const { return FindInRoots(roots_, path); }

namespace {
GameObject* FindNamed(const std::vector<std::unique_ptr<GameObject>>& list,
                      std::string_view name) {
  for (auto& o : list) {
    if (!o->activeInHierarchy()) continue;
    if (o->name == name) return o.get();
    if (GameObject* found = FindNamed(o->children(), name)) return found;
  }
  return nullptr;
}
}  // namespace

GameObject* Scene::FindByName(std::string_view objectName) const {
  if (objectName.find('/') != std::string_view::npos) {
    GameObject* o = FindByPath(objectName);
    return o && o->activeInHierarchy() ? o : nullptr;
  }
  return FindNamed(roots_, objectName);
}

}  // namespace lancers
