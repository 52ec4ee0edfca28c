#pragma once
#include <optional>
#include <string>

#include "platform/core/Json.h"

namespace lancers {

// Reads JSON text into the same tree nlohmann's parser builds, about twice as fast (simdjson
// does the reading). Member order is kept; a member named twice keeps its first place and its
// last value; non-negative integers are unsigned, as nlohmann makes them. It declines (nullopt)
// whatever it would not read exactly alike: any error, numbers beyond 64 bits or a double, and
// the integer "-0". The caller then parses with nlohmann, which reports errors its own way.
std::optional<Json> ParseJsonFast(const std::string& text);

}  // namespace lancers
