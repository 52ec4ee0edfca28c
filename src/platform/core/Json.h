#pragma once
#include <nlohmann/json.hpp>

namespace lancers {
// Member order matters in scene files and records, so the ordered flavour is used throughout.
using Json = nlohmann::ordered_json;
}  // namespace lancers
