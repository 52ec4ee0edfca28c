/*
 * Keeps a name for each of 32 layers and a symmetric bit matrix of the pairs that collide.
 * LoadFile builds a complete replacement from the JSON file and installs it only when everything
 * has parsed. The LayerMask functions answer from the current engine's settings, or from the
 * built-in ones when there is no engine.
 */
#include "platform/core/LayerSettings.h"

#include <optional>

#include "platform/core/AssetCache.h"
#include "platform/core/Engine.h"
#include "platform/core/Json.h"
#include "platform/system/FileText.h"

namespace lancers {

LayerSettings::LayerSettings() {
  names_[0] = "Default";
  names_[1] = "TransparentFX";
  names_[2] = "Ignore Raycast";
  names_[4] = "Water";
  names_[5] = "UI";
  matrix_.fill(0xFFFFFFFFu);
}

bool LayerSettings::LoadFile(const std::string& file, std::string& error) {
  std::string problem;
  const std::optional<std::string> text = ReadFileText(file, kMaxInputFileBytes, problem);
  if (!text) {
    error = file + ": " + problem;
    return false;
  }
  Json doc = Json::parse(*text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = file + ": /: not a JSON object";
    return false;
  }
  // Starts from the built-in names and a full matrix, not from this object's present state, so an
  // early return leaves the present settings untouched and a successful load discards them.
  LayerSettings parsed;
  if (doc.contains("layers")) {
    const Json& layers = doc["layers"];
    if (!layers.is_object()) {
      error = file + ": /layers: expected an object of name: number";
      return false;
    }
    for (auto it = layers.begin(); it != layers.end(); ++it) {
      if (!it->is_number_integer() || it->get<int>() < 0 || it->get<int>() > 31) {
        error = file + ": /layers/" + it.key() + ": expected a layer number from 0 to 31";
        return false;
      }
      // If two names give the same number, the later one in the file replaces the earlier.
      parsed.names_[it->get<int>()] = it.key();
    }
  }
  // Must follow the layers section, because the pairs are resolved through the names just read.
  if (doc.contains("ignoreCollisions")) {
    const Json& pairs = doc["ignoreCollisions"];
    for (size_t i = 0; pairs.is_array() && i < pairs.size(); ++i) {
      const Json& p = pairs[i];
      std::string where = file + ": /ignoreCollisions/" + std::to_string(i);
      if (!p.is_array() || p.size() != 2 || !p[0].is_string() || !p[1].is_string()) {
        error = where + ": expected a pair of layer names";
        return false;
      }
      int a = parsed.NameToLayer(p[0].get<std::string>());
      int b = parsed.NameToLayer(p[1].get<std::string>());
      if (a < 0 || b < 0) {
        error = where + ": unknown layer name";
        return false;
      }
      parsed.SetCollides(a, b, false);
    }
  }
  *this = parsed;
  return true;
}

// Unused slots are skipped so that an empty name yields -1 instead of the first unnamed layer. If
// a name fills several slots, the lowest number wins.
int LayerSettings::NameToLayer(std::string_view name) const {
  for (int i = 0; i < 32; ++i)
    if (!names_[i].empty() && names_[i] == name) return i;
  return -1;
}

const std::string& LayerSettings::LayerToName(int layer) const {
  static const std::string none;
  return layer >= 0 && layer < 32 ? names_[layer] : none;
}

bool LayerSettings::Collides(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return (matrix_[a] >> b) & 1u;
}

// Both rows change together to keep the matrix symmetric: for layers 2 and 5, bit 5 of row 2 and
// bit 2 of row 5. Layers outside 0 to 31 are ignored, as shifting by them would be undefined.
void LayerSettings::SetCollides(int a, int b, bool collide) {
  if (a < 0 || a > 31 || b < 0 || b > 31) return;
  if (collide) {
    matrix_[a] |= 1u << b;
    matrix_[b] |= 1u << a;
  } else {
    matrix_[a] &= ~(1u << b);
    matrix_[b] &= ~(1u << a);
  }
}

namespace LayerMask {
namespace {
const LayerSettings& Current() {
  static const LayerSettings builtin;
  Engine* e = Engine::Current();
  return e ? e->assets().layers() : builtin;
}
}  // namespace
int NameToLayer(std::string_view name) { return Current().NameToLayer(name); }
std::string LayerToName(int layer) { return Current().LayerToName(layer); }
// Gives a mask with one bit set, or 0 for an unknown name. With the built-in names, "UI" is layer
// 5 and gives 32.
int GetMask(std::string_view name) {
  int layer = NameToLayer(name);
  return layer < 0 ? 0 : 1 << layer;
}
}  // namespace LayerMask

}  // namespace lancers
