/*
 * Registers itself with the log for its whole lifetime and stores a copy of each line delivered.
 * Its own mutex lets tests read while other threads log.
 */
#include "platform/system/LogCapture.h"

#include "platform/system/Log.h"

namespace lancers {

LogCapture::LogCapture() {
  Log::AddCapture(this);
}

LogCapture::~LogCapture() {
  // Runs before the members are destroyed, so no line can arrive at a dead mutex or vector.
  Log::RemoveCapture(this);
}

std::vector<LogLine> LogCapture::lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

bool LogCapture::Contains(std::string_view text) const {
  std::lock_guard lock(mutex_);
  for (const LogLine& line : lines_) {
    if (line.text.find(text) != std::string::npos) return true;
  }
  return false;
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

void LogCapture::Record(const LogLine& line) {
  std::lock_guard lock(mutex_);
  lines_.push_back(line);
}

}  // namespace lancers
