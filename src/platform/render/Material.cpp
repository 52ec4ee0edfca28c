#include "platform/render/Material.h"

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

}  // namespace lancers
