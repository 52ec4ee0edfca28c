#pragma once
#include <memory>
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
  explicit Template(std::unique_ptr<GameObject> root) : root_(std::move(root)) {}

 private:
  std::unique_ptr<GameObject> root_;
};

}  // namespace lancers
