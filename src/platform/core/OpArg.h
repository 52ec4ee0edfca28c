#pragma once
#include <string>
#include <variant>

namespace lancers {

// The one optional argument a named operation can take.
using OpArg = std::variant<std::monostate, bool, int, float, std::string>;

}  // namespace lancers
