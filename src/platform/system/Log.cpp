/*
 * Builds each line once and hands it to stderr, the log file and the captures in turn. The level
 * functions all go through Write, and the others read or change the set of sinks under the same
 * mutex, so a sink cannot go away in the middle of a line.
 */
#include "platform/system/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/system/LogCapture.h"

namespace lancers {
namespace {

// Sinks live behind one mutex: a line goes to all of them, whole, before the next line starts.
struct LogSinks {
  std::mutex mutex;
  bool stderrEnabled = true;
  std::FILE* file = nullptr;
  // Not owned: a capture must be removed before it is destroyed, or Write would call into a dead
  // object.
  std::vector<LogCapture*> captures;
};

LogSinks& Sinks() {
  // Never destroyed, so lines logged from static destructors still find their sinks.
  static LogSinks* sinks = new LogSinks();
  return *sinks;
}

void WriteFormatted(std::FILE* stream, char letter, std::string_view text) {
  std::fputc(letter, stream);
  std::fputc(' ', stream);
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fputc('\n', stream);
  // Flushed per line so a crash still leaves everything logged before it.
  std::fflush(stream);
}

}  // namespace

void Log::Info(std::string_view text) {
  Write(LogLevel::Info, {}, text);
}

void Log::Warn(std::string_view text) {
  Write(LogLevel::Warn, {}, text);
}

void Log::EngineInfo(std::string_view text) {
  Write(LogLevel::Info, kEnginePrefix, text);
}

void Log::EngineWarn(std::string_view text) {
  Write(LogLevel::Warn, kEnginePrefix, text);
}

void Log::EngineError(std::string_view text) {
  Write(LogLevel::Error, kEnginePrefix, text);
}

void Log::SetStderrEnabled(bool enabled) {
  LogSinks& sinks = Sinks();
  std::lock_guard lock(sinks.mutex);
  sinks.stderrEnabled = enabled;
}

bool Log::StderrEnabled() {
  LogSinks& sinks = Sinks();
  std::lock_guard lock(sinks.mutex);
  return sinks.stderrEnabled;
}

bool Log::OpenFile(const std::string& path, std::string* error) {
  // Opened before the current file is touched, so a failure can return with the sinks unchanged.
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (file == nullptr) {
    if (error != nullptr) {
      *error = "cannot open log file '" + path + "': " + std::strerror(errno);
    }
    return false;
  }
  LogSinks& sinks = Sinks();
  std::lock_guard lock(sinks.mutex);
  if (sinks.file != nullptr) std::fclose(sinks.file);
  sinks.file = file;
  return true;
}

bool Log::CloseFile() {
  LogSinks& sinks = Sinks();
  std::lock_guard lock(sinks.mutex);
  bool ok = true;
  if (sinks.file != nullptr) {
    // The error flag is read first because fclose ends the stream. On the next line fclose stands
    // left of && so that it runs even when ok is already false.
    ok = std::ferror(sinks.file) == 0;
    ok = std::fclose(sinks.file) == 0 && ok;
  }
  sinks.file = nullptr;
  return ok;
}

void Log::Write(LogLevel level, std::string_view prefix, std::string_view text) {
  // The prefix becomes part of the text, so captures see it too.
  LogLine line{level, std::string(prefix)};
  line.text.append(text);
  const char letter = LogLevelLetter(level);

  LogSinks& sinks = Sinks();
  std::lock_guard lock(sinks.mutex);
  if (sinks.stderrEnabled) WriteFormatted(stderr, letter, line.text);
  if (sinks.file != nullptr) WriteFormatted(sinks.file, letter, line.text);
  // Runs with the sink mutex held, which is not recursive, so Record must not log.
  for (LogCapture* capture : sinks.captures) capture->Record(line);
}

void Log::AddCapture(LogCapture* capture) {
  LogSinks& sinks = Sinks();
  std::lock_guard lock(sinks.mutex);
  sinks.captures.push_back(capture);
}

void Log::RemoveCapture(LogCapture* capture) {
  // Waits for a Write in progress; once this returns, no later line reaches the capture.
  LogSinks& sinks = Sinks();
  std::lock_guard lock(sinks.mutex);
  std::erase(sinks.captures, capture);
}

}  // namespace lancers
