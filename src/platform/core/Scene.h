#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/ServiceMap.h"

namespace lancers {

class Engine;
class TypeInfo;

// Per-scene state owned by another module (the physics world, for one), created on first use.
class SceneService {
 public:
  virtual ~SceneService() = default;
};

// The objects of one loaded scene (or the persistent set that survives scene loads).
class Scene {
 public:
  Scene(Engine* engine, std::string name, std::string path = {}, int buildIndex = -1);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  const std::string& path() const { return path_; }
  int buildIndex() const { return buildIndex_; }
  Engine* engine() const { return engine_; }
  bool isPersistent() const { return persistent_; }
  // True while its objects are being destroyed (a scene switch or the engine shutting down).
  bool isUnloading() const { return unloading_; }
  // Execution orders the scene file sets for component types, in file order.
  const std::vector<std::pair<const TypeInfo*, int>>& executionOrder() const {
    return executionOrder_;
  }

  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

  // A new active object at the root of this scene; its components are added by the caller.
  GameObject* CreateGameObject(std::string name = "GameObject");

  // First component of the type on an object active in the hierarchy, in hierarchy order.
  template <class T>
  T* FindObjectOfType() const {
    for (auto& root : roots_)
      if (T* found = root->GetComponentInChildren<T>(false)) return found;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> out;
    for (auto& root : roots_) {
      auto part = root->GetComponentsInChildren<T>(false);
      out.insert(out.end(), part.begin(), part.end());
    }
    return out;
  }
  Component* FindObjectOfTypeName(std::string_view typeName) const;
  GameObject* FindByPath(std::string_view path) const;
  GameObject* FindByName(std::string_view name) const;

  template <class S>
  S& Service() {
    return services_.template Get<S>(*this);
  }
  template <class S>
  S* FindService() const {
    return services_.template Find<S>();
  }

 private:
  friend class Engine;
  friend class GameObject;
  friend class Transform;
  friend class SceneManager;

  Engine* engine_;
  std::string name_;
  std::string path_;
  int buildIndex_;
  bool persistent_ = false;
  // Destroys every object, and those its objects' OnDestroy handlers make meanwhile.
  void DestroyObjects();

  bool unloading_ = false;
  bool sealed_ = false;  // objects put here no longer wake (a teardown that never ends)
  std::vector<std::pair<const TypeInfo*, int>> executionOrder_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  ServiceMap<SceneService, Scene> services_;
};

}  // namespace lancers
