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
  // The folders tried, in order; empty when no program folder is known.
  static std::vector<std::string> Candidates();
  // The first candidate that is a folder, links resolved, or an empty string when none is.
  static std::string Find();
  // The folder holding the running program (from /proc/self/exe); where that cannot be read (a
  // web page, whose program sits at the root of its packed files) the working folder.
  static std::string ProgramDir();
};

}  // namespace lancers
