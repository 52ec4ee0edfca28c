#include "services/AnalyticsLog.h"

#include "platform/system/Log.h"

namespace lancers {

bool AnalyticsLog::Open(const std::string& path, std::string& error) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) {
    error = "cannot write " + path;
    return false;
  }
  out_ = std::move(file);
  path_ = path;
  failed_ = false;
  return true;
}

void AnalyticsLog::Write(const Json& line) {
  if (!out_.is_open() || failed_) return;
  // Flushed per call so that a run that dies still leaves every call it made.
  out_ << line.dump() << '\n' << std::flush;
  if (!out_) {
    failed_ = true;
    Log::EngineWarn("analytics log: writing " + path_ + " failed; later calls are not written");
  }
}

}  // namespace lancers
