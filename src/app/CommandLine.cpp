#include "app/CommandLine.h"

namespace lancers {
int RunCommandLine(int, char**) { return 0; }
}  // namespace lancers
