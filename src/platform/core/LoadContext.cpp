/*
 * Tracks the position inside a JSON document during a load, so that a failure can name the file
 * and the exact value. Segment guards push and pop path parts as readers descend, and Fail throws
 * with the path at that moment. References and assets are resolved here too.
 */
#include "platform/core/LoadContext.h"

#include "platform/core/AssetCache.h"

namespace lancers {

// The base class is initialised first, so the full text is built before the strings are moved into
// the members.
LoadError::LoadError(std::string f, std::string p, std::string m)
    : std::runtime_error(f + ": " + (p.empty() ? std::string("/") : p) + ": " + m),
      file(std::move(f)),
      jsonPath(std::move(p)),
      message(std::move(m)) {}

LoadContext::LoadContext(std::string file, const TypeRegistry* registry, AssetCache* assets)
    : file_(std::move(file)), registry_(registry), assets_(assets) {}

std::string LoadContext::JsonPath() const {
  std::string out;
  for (auto& seg : path_) out += "/" + seg;
  return out.empty() ? "/" : out;
}

void LoadContext::Fail(std::string_view message) const {
  throw LoadError(file_, JsonPath(), std::string(message));
}

// Guards must end in reverse order of creation, since the destructor removes whichever segment is
// last.
LoadContext::Segment::Segment(LoadContext& ctx, std::string segment) : ctx_(ctx) {
  ctx_.path_.push_back(std::move(segment));
}
LoadContext::Segment::Segment(LoadContext& ctx, size_t index) : ctx_(ctx) {
  ctx_.path_.push_back(std::to_string(index));
}
LoadContext::Segment::~Segment() { ctx_.path_.pop_back(); }

GameObject* LoadContext::ResolveObject(std::string_view path) {
  if (!resolver) return nullptr;
  GameObject* found = resolver->Resolve(path);
  if (!found) Fail("no object at path \"" + std::string(path) + "\" in this file");
  return found;
}

// Without a cache the loader runs on each call, and the asset's path is recorded here.
std::shared_ptr<Asset> LoadContext::LoadAssetErased(
    std::type_index type, const std::string& path,
    std::shared_ptr<Asset> (*loader)(const std::string&, LoadContext&)) {
  if (path.empty()) Fail("empty asset path");
  if (assets_) return assets_->Load(type, path, loader, *this);
  std::shared_ptr<Asset> asset = loader(path, *this);
  if (!asset) Fail("asset \"" + path + "\" could not be loaded");
  asset->assetPath = path;
  return asset;
}

}  // namespace lancers
