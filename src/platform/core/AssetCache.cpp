/*
 * Hands out shared assets from a map filled on first request, and reads the layer settings when
 * first asked. One mutex covers both.
 */
#include "platform/core/AssetCache.h"

#include "platform/core/Engine.h"
#include "platform/core/LoadContext.h"
#include "platform/system/Log.h"

namespace lancers {

AssetCache::AssetCache(Engine& engine) : engine_(engine), assetDir_(engine.options().assetDir) {}

std::shared_ptr<Asset> AssetCache::Load(
    std::type_index type, const std::string& path,
    std::shared_ptr<Asset> (*loader)(const std::string&, LoadContext&), LoadContext& ctx) {
  // Held while the loader runs, so other threads wait. Being recursive, it lets a loader call Load
  // again on its own thread.
  std::lock_guard lock(mutex_);
  auto key = std::make_pair(type, path);
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  if (!FilePath(path)) ctx.Fail("asset path \"" + path + "\" leaves the asset folder");
  std::shared_ptr<Asset> asset = loader(path, ctx);
  if (!asset) ctx.Fail("asset \"" + path + "\" could not be loaded");
  asset->assetPath = path;
  cache_[key] = asset;
  return asset;
}

std::optional<std::string> AssetCache::FilePath(const std::string& relative) const {
  if (relative.empty() || relative[0] == '/') return std::nullopt;
  size_t start = 0;
  // Compares whole segments: "a/../b" is refused, "a..b" passes.
  while (start <= relative.size()) {
    size_t slash = relative.find('/', start);
    std::string seg = relative.substr(start, slash == std::string::npos ? std::string::npos
                                                                         : slash - start);
    if (seg == "..") return std::nullopt;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return assetDir_ + "/" + relative;
}

const LayerSettings& AssetCache::layers() {
  std::lock_guard lock(mutex_);
  if (!layers_) {
    layers_ = std::make_unique<LayerSettings>();
    std::string error;
    std::string file = assetDir_ + "/settings/layers.json";
    // layers_ is already set, so a failed read warns once and is not tried again.
    if (!layers_->LoadFile(file, error)) Log::EngineWarn("layers: " + error);
  }
  return *layers_;
}

void AssetCache::Clear() {
  std::lock_guard lock(mutex_);
  // Assets still held elsewhere live on; a later Load of the same path makes a new object.
  cache_.clear();
}

}  // namespace lancers
