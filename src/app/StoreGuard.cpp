/*
 * Tells whether an output path would land on the settings store, comparing it by file identity or
 * resolved path with the database and its side files.
 */
#include "app/StoreGuard.h"

#include <filesystem>

namespace lancers {

std::string StoreFileIn(const std::string& dataDir) { return dataDir + "/prefs.sqlite"; }

bool SamePath(const std::string& a, const std::string& b) {
  namespace fs = std::filesystem;
  std::error_code error;
  // Asks the file system, so a link and its target match although their names differ.
  if (fs::exists(a, error) && fs::exists(b, error)) return fs::equivalent(a, b, error);
  auto resolved = [](const std::string& path) {
    std::error_code ignored;
    const fs::path absolute = fs::absolute(path, ignored).lexically_normal();
    const fs::path canonical = fs::weakly_canonical(absolute, ignored);
    // weakly_canonical gives an empty path on failure; the normalized absolute path is compared
    // instead.
    return canonical.empty() ? absolute : canonical;
  };
  return resolved(a) == resolved(b);
}

std::string StoreClash(const std::string& option, const std::string& path,
                       const std::string& storePath) {
  for (const char* suffix : {"", "-wal", "-shm"})
    if (SamePath(path, storePath + suffix))
      return option + " " + path + ": that is the settings store (" + storePath + suffix +
             "); write it somewhere else";
  return {};
}

}  // namespace lancers
