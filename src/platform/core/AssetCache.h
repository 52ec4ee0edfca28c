#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <typeindex>

#include "platform/core/Asset.h"
#include "platform/core/LayerSettings.h"

namespace lancers {

class Engine;
class LoadContext;

// Loaded assets by type and path, shared by every scene of one engine. Safe to use from the
// scene-loading worker thread.
class AssetCache {
 public:
  explicit AssetCache(Engine& engine);

  // Loads (or returns the cached) asset; failures go through ctx.Fail.
  std::shared_ptr<Asset> Load(std::type_index type, const std::string& path,
                              std::shared_ptr<Asset> (*loader)(const std::string&, LoadContext&),
                              LoadContext& ctx);
  // The file of an asset path under the asset folder; nullopt for absolute paths or "..".
  std::optional<std::string> FilePath(const std::string& relative) const;
  const std::string& assetDir() const { return assetDir_; }
  Engine& engine() const { return engine_; }
  void Clear();
  // Layer names and collisions, read from settings/layers.json on first use.
  const LayerSettings& layers();

 private:
  Engine& engine_;
  std::string assetDir_;
  std::recursive_mutex mutex_;
  std::unique_ptr<LayerSettings> layers_;
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>> cache_;
};

}  // namespace lancers
