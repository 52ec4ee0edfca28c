#pragma once
#include <fstream>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Json.h"

namespace lancers {

// Where the analytics calls of a run go for QA (`--analytics-log FILE`): one JSON object per
// line, written and flushed as each call is made. Without an open file the calls go nowhere.
class AnalyticsLog : public EngineService {
 public:
  explicit AnalyticsLog(Engine&) {}

  // Truncates `path` and writes there from now on. On failure returns false with `error` set.
  bool Open(const std::string& path, std::string& error);
  bool isOpen() const { return out_.is_open(); }
  // A call could not be written (a full disk): the file lacks it and every later one.
  bool failed() const { return failed_; }
  void Write(const Json& line);

 private:
  std::ofstream out_;
  std::string path_;
  bool failed_ = false;
};

}  // namespace lancers
