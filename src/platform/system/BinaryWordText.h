#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lancers {

// Saved date-time words (DateTime::ToBinary) are kept in records as their signed decimal text.

std::string FormatBinaryWord(std::int64_t word);

// Accepts exactly an optional '-' and decimal digits that fit in int64. Anything else (empty,
// spaces, '+', other characters, overflow) gives an empty result.
std::optional<std::int64_t> ParseBinaryWord(std::string_view text);

}  // namespace lancers
