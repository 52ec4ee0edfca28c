/*
 * Fetches templates and texts through the current engine's assets, with an empty result when no
 * engine is current. A LoadError ends here as a log line and a null.
 */
#include "platform/core/Resources.h"

#include <filesystem>

#include "platform/core/AssetCache.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldCodec.h"
#include "platform/system/FileText.h"
#include "platform/system/Log.h"

namespace lancers {

std::shared_ptr<Template> Resources::LoadTemplate(const std::string& path) {
  Engine* e = Engine::Current();
  if (!e) return nullptr;
  LoadContext ctx("Resources/" + path + ".json", &e->registry(), &e->assets());
  try {
    std::shared_ptr<Template> t;
    // The path goes in as a JSON string, the form in which a scene file's "template" member
    // reaches the same codec.
    FieldCodec<std::shared_ptr<Template>>::Read(Json(path), t, ctx);
    return t;
  } catch (const LoadError& error) {
    Log::EngineError(error.what());
    return nullptr;
  }
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
  Engine* e = Engine::Current();
  if (!e) return std::nullopt;
  auto file = e->assets().FilePath("Resources/" + path + ".txt");
  if (!file) return std::nullopt;
  std::string problem;
  std::optional<std::string> text = ReadFileText(*file, kMaxInputFileBytes, problem);
  // A missing file is an ordinary nullopt; only one that exists but cannot be read is logged.
  if (!text && std::filesystem::exists(*file))
    Log::EngineError("Resources/" + path + ".txt " + problem);
  return text;
}

}  // namespace lancers
