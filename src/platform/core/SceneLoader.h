#pragma once
#include <atomic>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Json.h"
#include "platform/core/LoadContext.h"
#include "platform/core/MathTypes.h"

namespace lancers {

class TypeRegistry;
class AssetCache;

// Builds object trees from scene and template documents (format: docs/scene-format.md). The
// trees belong to no scene and nothing in them is awake yet; the caller attaches and activates
// them. Every failure is a LoadError naming the file and the JSON path.
class SceneLoader {
 public:
  SceneLoader(const TypeRegistry& registry, AssetCache* assets);

  // How many levels of children may stand below a root (template instances included), so that
  // the engine's walks over a tree stay far from the end of the stack.
  static constexpr int kMaxDepth = 100;
  // How many rigid bodies and fixed joints one scene or template file may hold (template
  // instances included): far above any cart of the game (its largest has 22 bodies and 46
  // joints), and low enough that a frame of physics over them stays bounded, where 5000
  // overlapping bodies took minutes a second.
  static constexpr int kMaxBodies = 512;
  static constexpr int kMaxJoints = 1024;

  // Reads and parses a JSON file; syntax errors name the line and column.
  static Json ReadJsonFile(const std::string& file, const std::string& displayName);
  // The two halves of ReadJsonFile, for a caller that keeps documents by their text.
  static std::string ReadFileForJson(const std::string& file, const std::string& displayName);
  static Json ParseJsonText(const std::string& text, const std::string& displayName);

  struct Result {
    std::string name;
    std::vector<std::unique_ptr<GameObject>> roots;
    // "executionOrder": component types the scene runs in an order of its own, in file order.
    std::vector<std::pair<const TypeInfo*, int>> executionOrder;
  };
  // Builds a scene document: {"name": ..., "executionOrder": {...}, "objects": [...]}.
  Result BuildScene(const Json& doc, const std::string& displayName,
                    std::atomic<float>* progress = nullptr);
  // Builds a template document: {"objects": [exactly one root]} or a bare object.
  std::unique_ptr<GameObject> BuildTemplate(const Json& doc, const std::string& displayName,
                                            std::vector<std::string>* templateStack);

 private:
  struct PendingFields {
    Component* component;
    const Json* json;
    std::vector<std::string> path;
  };
  // `depth` is the object's level below its root (0 for a root); `parentWorld` the parent's
  // world matrix (identity for a root).
  std::unique_ptr<GameObject> BuildObject(const Json& j, LoadContext& ctx,
                                          std::vector<PendingFields>& pending, int depth,
                                          const Matrix4& parentWorld);
  void ApplyFields(std::vector<PendingFields>& pending, LoadContext& ctx,
                   std::atomic<float>* progress);
  int ReadLayer(const Json& j, LoadContext& ctx);
  void ReadExecutionOrder(const Json& j, LoadContext& ctx, Result& result);
  static void CheckSimulatable(const std::vector<std::unique_ptr<GameObject>>& roots,
                               LoadContext& ctx);

  const TypeRegistry& registry_;
  AssetCache* assets_;
};

}  // namespace lancers
