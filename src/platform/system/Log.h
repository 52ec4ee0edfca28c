#pragma once

#include <string>
#include <string_view>

#include "platform/system/LogLine.h"

namespace lancers {

class LogCapture;

// The one log of the process. Game lines are fixed texts chosen by the caller and are written
// exactly as given; the engine's own lines get the prefix "[engine] " so the two can be told apart.
//
// Sinks: stderr (on by default), an optional log file, and every live LogCapture. On stderr and
// in the file a line reads "<letter> <text>", e.g. "I Fight started" or "W [engine] no font".
// All functions may be called from any thread.
class Log {
 public:
  static constexpr std::string_view kEnginePrefix = "[engine] ";

  static void Info(std::string_view text);
  static void Warn(std::string_view text);

  static void EngineInfo(std::string_view text);
  static void EngineWarn(std::string_view text);
  static void EngineError(std::string_view text);

  static void SetStderrEnabled(bool enabled);
  static bool StderrEnabled();

  // Starts writing to `path` (truncated, so one file holds one run) in addition to the other
  // sinks; replaces a file opened before. On failure returns false, sets `error` if given, and
  // keeps the previous file (if any).
  static bool OpenFile(const std::string& path, std::string* error = nullptr);
  // False when a line could not be written to the file (a full disk) or closing it failed.
  static bool CloseFile();

  Log() = delete;

 private:
  friend class LogCapture;

  static void Write(LogLevel level, std::string_view prefix, std::string_view text);
  static void AddCapture(LogCapture* capture);
  static void RemoveCapture(LogCapture* capture);
};

}  // namespace lancers
