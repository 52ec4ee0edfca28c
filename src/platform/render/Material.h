#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/FieldCodec.h"
#include "platform/core/MathTypes.h"

namespace lancers {

// Surface settings of one mesh renderer. It is a plain value kept inside the renderer, so every
// renderer has its own and changing one never recolours another. In a scene it is written inline:
// "material": {"color": "#FF8800"}. The main colour is also the property "_Color".
class Material {
 public:
  Color color = Color::White();

  static constexpr std::string_view kColorProperty = "_Color";

  bool HasProperty(std::string_view name) const;
  // The named colour; black for a name that was never set.
  Color GetColor(std::string_view name) const;
  void SetColor(std::string_view name, const Color& value);

  static void DescribeFields(RecordBuilder<Material>& b) { b.Field("color", &Material::color); }

 private:
  // Colours set by other names; kept so a set colour reads back, but not drawn.
  std::vector<std::pair<std::string, Color>> extra_;
};

}  // namespace lancers
