/*
 * Stores named colours and converts materials from and to JSON. A string is loaded as a material
 * file and copied, an object is parsed in place, and both routes end in ReadObject. The main
 * colour has its own field; other names are searched one by one in a list that holds each name
 * once.
 */
#include "platform/render/Material.h"

#include <filesystem>

#include "platform/core/AssetCache.h"
#include "platform/core/LoadContext.h"
#include "platform/core/SceneLoader.h"

namespace lancers {

bool Material::HasProperty(std::string_view name) const {
  if (name == kColorProperty) return true;
  for (auto& [key, value] : extra_)
    if (key == name) return true;
  return false;
}

Color Material::GetColor(std::string_view name) const {
  if (name == kColorProperty) return color;
  for (auto& [key, value] : extra_)
    if (key == name) return value;
  return Color::Black();
}

void Material::SetColor(std::string_view name, const Color& value) {
  if (name == kColorProperty) {
    color = value;
    return;
  }
  for (auto& [key, stored] : extra_)
    if (key == name) {
      stored = value;
      return;
    }
  extra_.emplace_back(std::string(name), value);
}

void Material::ReadObject(const Json& j, Material& out, LoadContext& ctx) {
  if (!j.is_object()) ctx.Fail("expected a material object or path, found " + JsonTypeName(j));
  for (auto it = j.begin(); it != j.end(); ++it) {
    // Opened before the checks so that a failure in this pass is reported under this key.
    LoadContext::Segment seg(ctx, it.key());
    if (it.key() != "color") ctx.Fail("unknown field \"" + it.key() + "\"");
    // A missing "color" leaves out.color as it was, so an empty object in a material file gives
    // the default white.
    FieldCodec<Color>::Read(it.value(), out.color, ctx);
  }
}

std::shared_ptr<MaterialFile> MaterialFile::LoadAsset(const std::string& path, LoadContext& ctx) {
  if (!ctx.assets()) ctx.Fail("material files need a running engine");
  auto file = ctx.assets()->FilePath(path);
  // Fail must not return here, since file is dereferenced right after.
  if (!file) ctx.Fail("material path \"" + path + "\" leaves the asset folder");
  if (!std::filesystem::is_regular_file(*file))
    ctx.Fail("material \"" + path + "\": the file cannot be read");
  auto asset = std::make_shared<MaterialFile>();
  try {
    // The separate context makes error locations start at the material file, while the registry
    // and asset cache stay shared with the caller.
    LoadContext fileCtx(path, ctx.registry(), ctx.assets());
    Material::ReadObject(SceneLoader::ReadJsonFile(*file, path), asset->material, fileCtx);
  } catch (const LoadError& inner) {
    // Name both places: the field that asked for the material and the fault inside it.
    ctx.Fail(std::string("material \"") + path + "\": " + inner.what());
  }
  return asset;
}

void FieldCodec<Material>::Read(const Json& j, Material& v, LoadContext& ctx) {
  if (j.is_string()) {
    auto loader = [](const std::string& path, LoadContext& c) -> std::shared_ptr<Asset> {
      return MaterialFile::LoadAsset(path, c);
    };
    // The unchecked cast needs the asset kept under this type id to be a MaterialFile, which is
    // what the loader returns.
    auto asset = std::static_pointer_cast<MaterialFile>(
        ctx.LoadAssetErased(typeid(MaterialFile), j.get<std::string>(), loader));
    // Assigning the whole value also replaces colours set under other names, whereas the inline
    // form below touches only the main colour.
    v = asset->material;
    return;
  }
  Material::ReadObject(j, v, ctx);
}

Json FieldCodec<Material>::Write(const Material& v, const SaveContext& save) {
  Json out = Json::object();
  // Colours under other names are not written, in step with ReadObject, which accepts no key but
  // "color".
  out["color"] = FieldCodec<Color>::Write(v.color, save);
  return out;
}

}  // namespace lancers
