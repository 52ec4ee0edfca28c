#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/Json.h"

namespace lancers {

class GameObject;
class Asset;
class AssetCache;
class TypeRegistry;

// A load failure: the file, the JSON path of the offending value, and what is wrong.
struct LoadError : std::runtime_error {
  LoadError(std::string file, std::string jsonPath, std::string message);
  std::string file;
  std::string jsonPath;
  std::string message;
};

// Finds objects of the file being loaded by path (references inside one file).
class ObjectResolver {
 public:
  virtual ~ObjectResolver() = default;
  virtual GameObject* Resolve(std::string_view path) = 0;
};

// State carried through one load: where we are (for error messages) and how to resolve
// references and assets.
class LoadContext {
 public:
  LoadContext(std::string file, const TypeRegistry* registry = nullptr,
              AssetCache* assets = nullptr);

  const std::string& file() const { return file_; }
  const TypeRegistry* registry() const { return registry_; }
  AssetCache* assets() const { return assets_; }
  ObjectResolver* resolver = nullptr;
  // Template paths being loaded, to refuse a template that contains itself.
  std::vector<std::string>* templateStack = nullptr;
  // Records read from saved data skip members they do not know (a save written by another
  // version of the game); scenes and templates treat them as errors.
  bool skipUnknownRecordMembers = false;

  std::string JsonPath() const;
  [[noreturn]] void Fail(std::string_view message) const;

  // Pushes a JSON path segment for the lifetime of the returned guard.
  class Segment {
   public:
    Segment(LoadContext& ctx, std::string segment);
    Segment(LoadContext& ctx, size_t index);
    ~Segment();
    Segment(const Segment&) = delete;
    Segment& operator=(const Segment&) = delete;

   private:
    LoadContext& ctx_;
  };

  GameObject* ResolveObject(std::string_view path);
  std::shared_ptr<Asset> LoadAssetErased(std::type_index type, const std::string& path,
                                         std::shared_ptr<Asset> (*loader)(const std::string&,
                                                                          LoadContext&));

 private:
  std::string file_;
  const TypeRegistry* registry_;
  AssetCache* assets_;
  std::vector<std::string> path_;
};

// Names objects by path when writing (scene dumps, saved templates).
class SaveContext {
 public:
  virtual ~SaveContext() = default;
  // Path of an object for a reference, or empty when it cannot be named (then null is written).
  virtual std::string PathOf(const GameObject& object) const = 0;
};

// Maps originals to copies while cloning an object tree.
class CloneContext {
 public:
  virtual ~CloneContext() = default;
  // The copy of `original` when it is inside the copied tree, else `original` itself.
  virtual class Object* Remap(class Object* original) const = 0;
};

}  // namespace lancers
