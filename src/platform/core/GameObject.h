#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/OpArg.h"

namespace lancers {

class Scene;
class Transform;

// A node of the scene tree: a name, a tag, a layer, an active flag, a Transform (always the first
// component) and an ordered list of further components. It owns its children.
class GameObject : public Object {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";

  int layer() const { return layer_; }
  void SetLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  Transform& transform() const { return *transform_; }
  Scene* scene() const { return scene_; }
  Engine* engine() const;

  template <class T>
  T* AddComponent();
  Component* AddComponent(const TypeInfo& type);

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  // Depth first, parent before children, children in sibling order.
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  Component* GetComponentByTypeName(std::string_view typeName) const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  GameObject* parent() const { return parent_; }
  // The list this object is in: its parent's children, or its scene's roots.
  const std::vector<std::unique_ptr<GameObject>>& siblings() const;

  // Calls the registered operation `method` on every component of this object that has one.
  // Returns whether any component had it.
  bool SendMessage(std::string_view method, const OpArg& arg = {});

  bool CompareTag(std::string_view t) const { return tag == t; }

  // Finds an active object by name in the active scene and the persistent objects.
  static GameObject* Find(std::string_view name);

 private:
  friend class Transform;
  friend class Scene;
  friend class Engine;
  friend class SceneLoader;
  friend class ObjectCloner;
  friend class SceneManager;
  friend void DestroyImmediate(GameObject*);
  friend void DontDestroyOnLoad(GameObject&);

  Component* AttachComponent(std::unique_ptr<Component> component, const TypeInfo& type);
  std::vector<std::unique_ptr<GameObject>>& MutableSiblings();
  // Takes this object out of its parent or scene; the caller owns it then.
  std::unique_ptr<GameObject> Detach();
  void AttachTo(GameObject* parent, Scene* scene, std::unique_ptr<GameObject> self);
  void AfterActiveChange(bool wasActive);
  void SetSceneRecursive(Scene* scene);
  void CollectComponents(bool includeInactive, std::vector<Component*>& out) const;

  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<GameObject>> children_;
  GameObject* parent_ = nullptr;
  Transform* transform_ = nullptr;
  Scene* scene_ = nullptr;
  int layer_ = 0;
  bool activeSelf_ = true;
};

}  // namespace lancers

#include "platform/core/GameObjectInl.h"
