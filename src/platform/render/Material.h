#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/MathTypes.h"

namespace lancers {

// Surface settings of one mesh renderer. It is a plain value kept inside the renderer, so every
// renderer has its own and changing one never recolours another. The main colour is also the
// property "_Color". In a scene it is written inline, {"color": "#FF8800"}, or as the path of a
// material file under assets/ ("materials/Enemy.json", holding the same object), which is then
// copied into each renderer that names it.
class Material {
 public:
  Color color = Color::White();

  static constexpr std::string_view kColorProperty = "_Color";

  bool HasProperty(std::string_view name) const;
  // The named colour; black for a name that was never set.
  Color GetColor(std::string_view name) const;
  void SetColor(std::string_view name, const Color& value);

  // Reads the inline form; unknown members are errors.
  static void ReadObject(const Json& j, Material& out, LoadContext& ctx);

 private:
  // Colours set by other names; kept so a set colour reads back, but not drawn.
  std::vector<std::pair<std::string, Color>> extra_;
};

// A material file, loaded once per engine and copied into the renderers that name it.
class MaterialFile : public Asset {
 public:
  Material material;
  static std::shared_ptr<MaterialFile> LoadAsset(const std::string& path, LoadContext& ctx);
};

template <>
struct FieldCodec<Material> {
  static void Read(const Json& j, Material& v, LoadContext& ctx);
  // Always written inline: a renderer's material may have changed since it was loaded.
  static Json Write(const Material& v, const SaveContext& save);
  static void Copy(const Material& from, Material& to, const CloneContext&) { to = from; }
};

}  // namespace lancers
