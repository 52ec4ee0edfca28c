#include "platform/core/Scene.h"

#include "platform/core/Engine.h"
#include "platform/core/ObjectPath.h"
#include "platform/system/Log.h"

namespace lancers {

Scene::Scene(Engine* engine, std::string name, std::string path, int buildIndex)
    : engine_(engine), name_(std::move(name)), path_(std::move(path)), buildIndex_(buildIndex) {}

Scene::~Scene() {
  // Objects go first so their OnDestroy can still reach the scene's services.
  DestroyObjects();
  services_.Clear();
}

void Scene::DestroyObjects() {
  if (!engine_) {
    roots_.clear();
    return;
  }
  unloading_ = true;
  // Handlers may make objects here as it goes (Instantiate in an OnDestroy); they go too. Should
  // they keep doing so, what they make from then on never wakes, so the end comes.
  constexpr int kRounds = 64;
  for (int round = 0; !roots_.empty(); ++round) {
    if (round == kRounds && !sealed_) {
      sealed_ = true;
      Log::EngineError("scene \"" + name_ +
                       "\" kept making objects while it was unloaded; what it makes from now "
                       "on does not wake");
    }
    std::vector<Ref<GameObject>> batch;
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) batch.emplace_back(it->get());
    for (auto& ref : batch)
      if (ref) engine_->DestroyNow(*ref);
  }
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
