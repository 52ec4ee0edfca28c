#pragma once

#include <mutex>
#include <string_view>
#include <vector>

#include "platform/system/LogLine.h"

namespace lancers {

// Records every log line written while it is alive, from any thread. Meant for tests:
//
//   LogCapture capture;
//   RunSomething();
//   EXPECT_TRUE(capture.Contains("Fight started"));
//
// Several captures may be alive at once; each sees every line.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();

  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // A copy, so the caller can inspect it while other threads keep logging.
  std::vector<LogLine> lines() const;

  // True when any recorded line's text contains `text`.
  bool Contains(std::string_view text) const;

  void Clear();

 private:
  friend class Log;

  void Record(const LogLine& line);

  mutable std::mutex mutex_;
  std::vector<LogLine> lines_;
};

}  // namespace lancers
