#include "platform/core/Template.h"

#include <algorithm>

#include "platform/core/AssetCache.h"
#include "platform/core/Engine.h"
#include "platform/core/LoadContext.h"
#include "platform/core/SceneLoader.h"

namespace lancers {

std::shared_ptr<Template> Template::LoadAsset(const std::string& path, LoadContext& ctx) {
  AssetCache* assets = ctx.assets();
  if (!assets || !ctx.registry()) ctx.Fail("templates can only be loaded by a running engine");
  std::vector<std::string> ownStack;
  std::vector<std::string>& stack = ctx.templateStack ? *ctx.templateStack : ownStack;
  if (std::find(stack.begin(), stack.end(), path) != stack.end())
    ctx.Fail("template \"" + path + "\" contains itself");
  auto file = assets->FilePath("Resources/" + path + ".json");
  if (!file) ctx.Fail("template path \"" + path + "\" leaves the asset folder");
  std::string display = "Resources/" + path + ".json";
  Json doc = SceneLoader::ReadJsonFile(*file, display);
  stack.push_back(path);
  SceneLoader loader(*ctx.registry(), assets);
  std::unique_ptr<GameObject> root = loader.BuildTemplate(doc, display, &stack);
  stack.pop_back();
  return std::make_shared<Template>(std::move(root));
}

}  // namespace lancers
