/*
 * Keeps the tree of game objects and their components: ownership, active state, lookup and
 * messages. An object is owned by its parent's child list or, as a root, by its scene's root list.
 * To move it, Detach takes it out and hands over ownership, and AttachTo passes that to the new
 * list. New components and changes of the effective active state are reported to the engine, which
 * an object reaches through its scene; without one, nothing is reported.
 */
#include "platform/core/GameObject.h"

#include <cstdio>
#include <cstdlib>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeRegistry.h"

namespace lancers {

namespace {

// Built here and not looked up in the registry, so objects can be made while no engine is current.
const TypeInfo& TransformType() {
  static const TypeInfo info = [] {
    TypeInfo t;
    t.name = "Transform";
    t.cppType = typeid(Transform);
    t.create = [] { return std::unique_ptr<Component>(new Transform()); };
    return t;
  }();
  return info;
}

// Lives for the whole run, so siblings() can return a reference for an object that has no parent
// or scene.
const std::vector<std::unique_ptr<GameObject>>& NoSiblings() {
  static const std::vector<std::unique_ptr<GameObject>> none;
  return none;
}

}  // namespace

const TypeInfo& TypeInfoFor(std::type_index type) {
  if (type == typeid(Transform)) return TransformType();
  Engine* engine = Engine::Current();
  const TypeInfo* info = engine ? engine->registry().Find(type) : nullptr;
  // Callers receive a reference and have no way to see a failure, so an unregistered type ends the
  // program.
  if (!info) {
    std::fprintf(stderr, "[engine] component type %s is not registered\n", type.name());
    std::abort();
  }
  return *info;
}

// The transform comes first in the component list. AttachComponent is used directly because there
// is no scene yet, so no engine to tell.
GameObject::GameObject(std::string objectName) : name(std::move(objectName)) {
  auto transform = TransformType().create();
  transform_ = static_cast<Transform*>(AttachComponent(std::move(transform), TransformType()));
}

GameObject::~GameObject() {
  // Children first, then components in reverse order of addition.
  children_.clear();
  while (!components_.empty()) components_.pop_back();
}

Engine* GameObject::engine() const {
  return scene_ ? scene_->engine() : nullptr;
}

// Applies to this object only; children keep their own layer.
void GameObject::SetLayer(int layer) {
  if (layer == layer_) return;
  layer_ = layer;
  for (auto& c : components_) c->OnLayerChanged();
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return true;
}

// The effective state is taken before the flag changes, so that AfterActiveChange can compare the
// two.
void GameObject::SetActive(bool active) {
  if (active == activeSelf_) return;
  bool wasActive = activeInHierarchy();
  activeSelf_ = active;
  AfterActiveChange(wasActive);
}

void GameObject::AfterActiveChange(bool wasActive) {
  bool now = activeInHierarchy();
  // Under an inactive parent the flag can flip while the effective state stays false; the engine
  // is then not told.
  if (now == wasActive) return;
  if (Engine* e = engine()) e->OnActiveChanged(*this, now);
}

Component* GameObject::AddComponent(const TypeInfo& type) {
  // Missing requirements are added first, with their own requirements, so they stand earlier in
  // the list. Only the exact type counts as present, not a derived one. Types must not require
  // each other in a circle, or this would recurse without end.
  for (auto required : type.required) {
    bool present = false;
    for (auto& c : components_)
      if (std::type_index(typeid(*c)) == required) present = true;
    if (!present) AddComponent(TypeInfoFor(required));
  }
  if (!type.create) {
    std::fprintf(stderr, "[engine] component type %s cannot be created\n", type.name.c_str());
    std::abort();
  }
  Component* c = AttachComponent(type.create(), type);
  if (Engine* e = engine()) e->OnComponentAttached(*c);
  return c;
}

// Keeps the address of the type info, so that must outlive the component. The returned pointer
// stays valid as the list grows, since only the owning pointers move.
Component* GameObject::AttachComponent(std::unique_ptr<Component> component, const TypeInfo& type) {
  component->gameObject_ = this;
  component->type_ = &type;
  components_.push_back(std::move(component));
  return components_.back().get();
}

Component* GameObject::GetComponentByTypeName(std::string_view typeName) const {
  for (auto& c : components_)
    if (c->type().name == typeName) return c.get();
  return nullptr;
}

// Appends to out without clearing it, an object's own components before those of its children. The
// recursive call repeats the active test, so inactive branches are left out whole.
void GameObject::CollectComponents(bool includeInactive, std::vector<Component*>& out) const {
  if (!includeInactive && !activeInHierarchy()) return;
  for (auto& c : components_) out.push_back(c.get());
  for (auto& child : children_) child->CollectComponents(includeInactive, out);
}

bool GameObject::SendMessage(std::string_view method, const OpArg& arg) {
  bool any = false;
  // Copy first: an operation may add or remove components.
  std::vector<Ref<Component>> targets;
  for (auto& c : components_) targets.emplace_back(c.get());
  for (auto& ref : targets) {
    // A component destroyed by an earlier call in this loop is skipped; one added meanwhile is not
    // in the copy and gets no message.
    if (!ref) continue;
    if (const OpInfo* op = ref->type().FindOp(method)) {
      any = true;
      CallOp(*op, *ref, arg);
    }
  }
  return any;
}

GameObject* GameObject::Find(std::string_view objectName) {
  Engine* e = Engine::Current();
  if (!e) return nullptr;
  // The active scene is searched first, so its object wins if both scenes have one of that name.
  for (Scene* s : {&e->activeScene(), &e->persistentScene()}) {
    if (GameObject* o = s->FindByName(objectName)) return o;
  }
  return nullptr;
}

const std::vector<std::unique_ptr<GameObject>>& GameObject::siblings() const {
  if (parent_) return parent_->children_;
  if (scene_) return scene_->roots_;
  return NoSiblings();
}

// Must not be used on an object without parent or scene, which would get the shared constant list;
// Detach returns early in that case.
std::vector<std::unique_ptr<GameObject>>& GameObject::MutableSiblings() {
  return const_cast<std::vector<std::unique_ptr<GameObject>>&>(siblings());
}

std::unique_ptr<GameObject> GameObject::Detach() {
  if (!parent_ && !scene_) return nullptr;
  auto& list = MutableSiblings();
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->get() == this) {
      // Ownership is taken out before the erase, which would otherwise destroy this object during
      // its own method.
      std::unique_ptr<GameObject> owned = std::move(*it);
      list.erase(it);
      // scene_ is left as it was, so AttachTo can compare it and skip the walk through the subtree
      // when the scene stays the same.
      parent_ = nullptr;
      transform_->LocalChanged();
      return owned;
    }
  }
  return nullptr;
}

// self must own this very object. With a parent, scene should be the parent's scene, as nothing
// here checks it. With neither, no list takes ownership and the object dies with the parameter.
void GameObject::AttachTo(GameObject* parent, Scene* scene, std::unique_ptr<GameObject> self) {
  parent_ = parent;
  transform_->LocalChanged();
  if (scene_ != scene) SetSceneRecursive(scene);
  if (parent)
    parent->children_.push_back(std::move(self));
  else if (scene)
    scene->roots_.push_back(std::move(self));
}

void GameObject::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (auto& child : children_) child->SetSceneRecursive(scene);
}

}  // namespace lancers
