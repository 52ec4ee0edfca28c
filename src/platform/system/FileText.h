#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace lancers {

// Reads a whole file into memory. A folder, a file that cannot be read, or one holding more
// than `maxBytes` (a device like /dev/zero never ends) gives nullopt and sets `error` to the
// reason, without the path: callers name the file their own way. Pipes and devices are read
// like files, up to the limit.
std::optional<std::string> ReadFileText(const std::string& path, size_t maxBytes,
                                        std::string& error);

// The usual limit for asset and script files: far above any real one.
inline constexpr size_t kMaxInputFileBytes = size_t{64} << 20;

}  // namespace lancers
