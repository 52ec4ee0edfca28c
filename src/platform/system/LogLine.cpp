/*
 * Turns a log level into its tag letter; a value outside the enum gives '?'.
 */
#include "platform/system/LogLine.h"

namespace lancers {

char LogLevelLetter(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return 'I';
    case LogLevel::Warn:
      return 'W';
    case LogLevel::Error:
      return 'E';
  }
  return '?';
}

}  // namespace lancers
