#include "app/BuildInfo.h"

#include "platform/system/AssetDir.h"

// CMakeLists.txt sets these for this file alone, so a new version rebuilds one file.
#ifndef LANCERS_VERSION
#define LANCERS_VERSION "unknown"
#endif
#ifndef LANCERS_BUILD
#define LANCERS_BUILD "unknown build"
#endif

namespace lancers {

std::string BuildInfo::Version() {
  return LANCERS_VERSION;
}

std::string BuildInfo::Build() {
  return LANCERS_BUILD;
}

std::string BuildInfo::VersionText() {
  std::string text = "Scribble Lancers " + Version() + " (" + Build() + ")\n";
  const std::string assets = AssetDir::Find();
  if (!assets.empty()) return text + "assets: " + assets;
  std::string tried;
  for (const std::string& candidate : AssetDir::Candidates())
    tried += (tried.empty() ? "" : ", ") + candidate;
  return text + "assets: none found (tried " + (tried.empty() ? "nothing" : tried) + ")";
}

}  // namespace lancers
