/*
 * Turns a signed 64-bit word into decimal text and back, without using the locale when parsing.
 */
#include "platform/system/BinaryWordText.h"

#include <charconv>

namespace lancers {

std::string FormatBinaryWord(std::int64_t word) {
  return std::to_string(word);
}

std::optional<std::int64_t> ParseBinaryWord(std::string_view text) {
  std::int64_t value = 0;
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(begin, end, value);
  // from_chars stops quietly at the first odd character, so "12x" is refused only by the end
  // check.
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

}  // namespace lancers
