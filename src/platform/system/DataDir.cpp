/*
 * Works out the default save folder from the environment and creates folders on request. Finding
 * the path touches no folder; creating it is a separate call that reports failure as text.
 */
#include "platform/system/DataDir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace lancers {
namespace {

constexpr const char* kFolderName = "scribble-lancers";

std::string HomeDirectory() {
  const char* home = std::getenv("HOME");
  // An empty HOME counts as unset, so the password database is asked next.
  if (home != nullptr && home[0] != '\0') return home;
  const passwd* entry = getpwuid(getuid());
  if (entry != nullptr && entry->pw_dir != nullptr) return entry->pw_dir;
  return {};
}

}  // namespace

std::string DefaultDataDir() {
  // Relative XDG paths are to be ignored, as the base directory rules say.
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  // Testing the first character for '/' also rejects an empty value.
  if (dataHome != nullptr && dataHome[0] == '/') {
    return (std::filesystem::path(dataHome) / kFolderName).string();
  }
  const std::string home = HomeDirectory();
  if (home.empty()) return kFolderName;
  return (std::filesystem::path(home) / ".local" / "share" / kFolderName).string();
}

std::string EnsureDirectory(const std::string& path) {
  if (path.empty()) return "cannot create a folder with an empty path";
  std::error_code error;
  std::filesystem::create_directories(path, error);
  if (error) return "cannot create folder '" + path + "': " + error.message();
  // The absence of a creation error is not taken as proof: the path must also be a folder, or
  // later writes beneath it would fail.
  if (!std::filesystem::is_directory(path, error)) {
    return "cannot use '" + path + "' as a folder: it exists and is not one";
  }
  return {};
}

}  // namespace lancers
