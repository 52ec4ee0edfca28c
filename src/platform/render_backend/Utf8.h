#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lancers::render_backend {

// Decodes UTF-8 into code points. Malformed bytes become U+FFFD one byte at a time, so any
// byte string can be laid out.
std::vector<char32_t> DecodeUtf8(std::string_view text);

void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace lancers::render_backend
