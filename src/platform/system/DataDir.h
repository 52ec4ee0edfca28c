#pragma once

#include <string>

namespace lancers {

// Where saves live when --data-dir is not given: $XDG_DATA_HOME/scribble-lancers when that
// variable holds an absolute path, else $HOME/.local/share/scribble-lancers (HOME from the
// password database when unset). With no home at all, "scribble-lancers" in the working folder.
std::string DefaultDataDir();

// Creates `path` and its missing parents. Returns an empty string on success (also when the
// folder already exists), otherwise an error naming the path.
std::string EnsureDirectory(const std::string& path);

}  // namespace lancers
