#pragma once

namespace lancers {
// Parses the command line and runs the game, a headless session or a tool command.
int RunCommandLine(int argc, char** argv);
}  // namespace lancers
