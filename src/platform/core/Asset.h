#pragma once
#include <memory>
#include <string>

namespace lancers {

class LoadContext;

// Base of every loadable asset (sprites, sounds, materials, fonts, templates). An asset type T
// provides `static std::shared_ptr<T> LoadAsset(const std::string& path, LoadContext&)`, which
// reports failure through the context.
class Asset {
 public:
  virtual ~Asset() = default;
  std::string assetPath;
};

}  // namespace lancers
