#pragma once
#include <string>

namespace lancers {

// The player's settings store in a data folder: DIR/prefs.sqlite.
std::string StoreFileIn(const std::string& dataDir);

// Whether two paths name one file: the same file when both exist (links included), else the
// same absolute path once resolved as far as it exists.
bool SamePath(const std::string& a, const std::string& b);

// Why an output of `option` at `path` may not be written: it names the settings store at
// `storePath` or its -wal/-shm file, and writing there would destroy the saves. Empty when the
// path is somewhere else.
std::string StoreClash(const std::string& option, const std::string& path,
                       const std::string& storePath);

}  // namespace lancers
