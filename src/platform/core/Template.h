#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Asset.h"
#include "platform/core/GameObject.h"

namespace lancers {

class LoadContext;

// A template ("prefab"): an object tree loaded once from assets/Resources/<path>.json and kept
// outside every scene, never awake. Instantiate copies it into a scene.
class Template : public Asset {
 public:
  static std::shared_ptr<Template> LoadAsset(const std::string& path, LoadContext& ctx);

  const GameObject& root() const { return *root_; }
  GameObject& mutableRoot() { return *root_; }
  explicit Template(std::unique_ptr<GameObject> root);
  ~Template() override;

  // The resource path of the template whose root `object` is, or nullopt for any other object.
  // Lets a reference field that points at a template be written back as {"template": path}.
  static std::optional<std::string> PathOfRoot(const GameObject& object);

 private:
  std::unique_ptr<GameObject> root_;
};

}  // namespace lancers
