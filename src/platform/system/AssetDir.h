#pragma once

#include <string>
#include <vector>

namespace lancers {

// Where the game's content is found when no folder is given: an `assets` folder beside the
// running program (a build tree links one there), else `share/scribble-lancers/assets` under the
// prefix the program is installed in (`<prefix>/bin/lancers`). No path is compiled in, so a built
// or installed program keeps working after it is moved.
class AssetDir {
 public:
  // The folders tried, in order; empty when the program's own path cannot be read.
  static std::vector<std::string> Candidates();
  // The first candidate that is a folder, links resolved, or an empty string when none is.
  static std::string Find();
  // The folder holding the running program (from /proc/self/exe), or empty.
  static std::string ProgramDir();
};

}  // namespace lancers
