#pragma once

#include <string>

namespace lancers {

// What `lancers --version` prints: the version, how this binary was built, and the asset
// folder it would play from.
class BuildInfo {
 public:
  static std::string Version();  // e.g. "0.1.0"
  static std::string Build();    // e.g. "Debug, GNU 12.2.0"
  static std::string VersionText();
};

}  // namespace lancers
