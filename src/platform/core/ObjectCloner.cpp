/*
 * Copies object trees in two passes: the first builds the objects and components and records which
 * copy stands for which original, the second copies the registered fields and remaps references
 * through that record. The result stays detached until AdoptAndActivate hands it to a parent or a
 * scene, places it and wakes it. The Instantiate overloads run both steps and differ only in the
 * source and in whether a world pose is given.
 */
#include "platform/core/ObjectCloner.h"

#include <unordered_map>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Template.h"
#include "platform/core/TypeRegistry.h"

namespace lancers {

namespace {

class MapContext : public CloneContext {
 public:
  std::unordered_map<const Object*, Object*> map;
  Object* Remap(Object* original) const override {
    // Null is not in the map either, so a null reference comes back null.
    auto it = map.find(original);
    return it == map.end() ? original : it->second;
  }
};

struct Pair {
  const Component* from;
  Component* to;
};

}  // namespace

std::unique_ptr<GameObject> ObjectCloner::Clone(const GameObject& original) {
  MapContext ctx;
  std::vector<Pair> pairs;
  // First the whole shape, so that the second pass can remap any reference inside it.
  auto copyShape = [&](auto& self, const GameObject& from) -> std::unique_ptr<GameObject> {
    auto to = std::make_unique<GameObject>(from.name);
    to->tag = from.tag;
    to->layer_ = from.layer_;
    to->activeSelf_ = from.activeSelf_;
    Transform& tt = to->transform();
    const Transform& ft = from.transform();
    tt.SetLocalPosition(ft.localPosition());
    tt.SetLocalRotation(ft.localRotation());
    tt.SetLocalScale(ft.localScale());
    ctx.map[&from] = to.get();
    ctx.map[&ft] = &tt;
    for (auto& c : from.components()) {
      // The new object already has a transform, filled in above; attaching a second one would
      // duplicate it.
      if (c.get() == &ft) continue;
      Component* copy = to->AttachComponent(c->type().create(), c->type());
      if (auto* fb = dynamic_cast<const Behaviour*>(c.get()))
        static_cast<Behaviour*>(copy)->SetEnabled(fb->enabled());
      ctx.map[c.get()] = copy;
      pairs.push_back({c.get(), copy});
    }
    for (auto& child : from.children()) {
      auto childCopy = self(self, *child);
      GameObject* raw = childCopy.get();
      raw->AttachTo(to.get(), nullptr, std::move(childCopy));
    }
    return to;
  };
  std::unique_ptr<GameObject> root = copyShape(copyShape, original);
  // Must wait until the whole tree is mapped: a field on the root may refer to the last child,
  // which had no copy while the root was being built.
  for (auto& p : pairs)
    for (auto& field : p.from->type().fields) field.copy(*p.from, *p.to, ctx);
  return root;
}

GameObject* ObjectCloner::AdoptAndActivate(std::unique_ptr<GameObject> root, Transform* parent,
                                           const Vector3* position, const Quaternion* rotation) {
  Engine* engine = Engine::Current();
  // `root` still owns the tree, so it is destroyed on this return.
  if (!engine) return nullptr;
  GameObject* raw = root.get();
  Scene* scene = parent ? parent->gameObject().scene() : &engine->scenes().sceneForNewObjects();
  raw->AttachTo(parent ? &parent->gameObject() : nullptr, scene, std::move(root));
  // The pose is set after attaching, because world values depend on the parent, and before
  // activation, so that Awake already sees it.
  if (position) raw->transform().SetPosition(*position);
  if (rotation) raw->transform().SetRotation(*rotation);
  // A parent that is itself in no scene gives a null scene, and the copy then stays asleep.
  if (scene) engine->ActivateTrees({raw});
  return raw;
}

namespace {
GameObject* InstantiateCopy(const GameObject& original, Transform* parent, const Vector3* p,
                            const Quaternion* r) {
  auto copy = ObjectCloner::Clone(original);
  copy->name += "(Clone)";
  return ObjectCloner::AdoptAndActivate(std::move(copy), parent, p, r);
}
}  // namespace

GameObject* Instantiate(const GameObject& original, Transform* parent) {
  return InstantiateCopy(original, parent, nullptr, nullptr);
}
GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                        Transform* parent) {
  return InstantiateCopy(original, parent, &position, &rotation);
}
GameObject* Instantiate(const Template& original, Transform* parent) {
  return InstantiateCopy(original.root(), parent, nullptr, nullptr);
}
GameObject* Instantiate(const Template& original, Vector3 position, Quaternion rotation,
                        Transform* parent) {
  return InstantiateCopy(original.root(), parent, &position, &rotation);
}

}  // namespace lancers
