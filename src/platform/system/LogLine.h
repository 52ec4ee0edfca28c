#pragma once

#include <string>

namespace lancers {

enum class LogLevel { Info, Warn, Error };

// One line as it reached the log: the level and the exact text (engine lines include "[engine] ").
struct LogLine {
  LogLevel level = LogLevel::Info;
  std::string text;

  bool operator==(const LogLine&) const = default;
};

// The one-letter tag written before the text on stderr and in the log file: I, W or E.
char LogLevelLetter(LogLevel level);

}  // namespace lancers
