#pragma once
#include <iosfwd>

#include "app/RunOptions.h"

namespace lancers {

// Exit statuses of the program.
enum ExitStatus : int {
  kExitOk = 0,
  kExitUsage = 2,  // bad command line, bad scene, bad script, no window
};

struct ParsedCommandLine {
  // Set when the program should stop with this status (help printed, or a usage error);
  // otherwise `options` holds what to do.
  std::optional<int> exitNow;
  RunOptions options;
};

// Parses and validates the command line. Help goes to `out`, usage errors to `err`.
ParsedCommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                                   std::ostream& err);

// Parses the command line and runs the game, a headless session or a tool command.
int RunCommandLine(int argc, char** argv);

}  // namespace lancers
