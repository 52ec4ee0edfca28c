#include "platform/system/AssetDir.h"

#include <filesystem>
#include <system_error>

namespace lancers {

namespace fs = std::filesystem;

std::string AssetDir::ProgramDir() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (!error && !self.empty()) return self.parent_path().string();
  const fs::path here = fs::current_path(error);
  return error ? std::string() : here.string();
}

std::vector<std::string> AssetDir::Candidates() {
  const std::string dir = ProgramDir();
  if (dir.empty()) return {};
  const fs::path program(dir);
  return {(program / "assets").string(),
          (program.parent_path() / "share" / "scribble-lancers" / "assets")
              .lexically_normal()
              .string()};
}

std::string AssetDir::Find() {
  for (const std::string& candidate : Candidates()) {
    std::error_code error;
    if (!fs::is_directory(candidate, error)) continue;
    // The real folder, not the build tree's link, so that paths shown in logs and records
    // read the same wherever the program runs from.
    const fs::path real = fs::canonical(candidate, error);
    return error ? candidate : real.string();
  }
  return {};
}

}  // namespace lancers
