#pragma once

#include <string>
#include <string_view>

namespace lancers {

// Text that stays one line wherever it is printed: valid UTF-8 without control characters
// (no newline, carriage return, tab or escape).
bool IsOneLineText(std::string_view text);

// `text` with every control character and every byte that is not part of valid UTF-8 written
// as \xHH, so that it prints as one line.
std::string EscapeToOneLine(std::string_view text);

}  // namespace lancers
