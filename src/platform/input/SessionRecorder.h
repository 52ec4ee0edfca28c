#pragma once
#include <fstream>
#include <string>

#include "platform/input/SessionEvent.h"
#include "platform/input/SessionHeader.h"

namespace lancers {

// Writes a session as it is played: the header line, then each event as applied, in the
// script format, so the file replays the run.
class SessionRecorder {
 public:
  // Creates `path` (truncated) and writes the header; false with `error` set on failure.
  bool Open(const std::string& path, const SessionHeader& header, std::string& error);
  void Write(const SessionEvent& event, double t);
  bool isOpen() const { return out_.is_open(); }
  // A line could not be written (a full disk): the recording does not replay the whole run.
  bool failed() const { return out_.is_open() && !out_; }

 private:
  std::ofstream out_;
};

}  // namespace lancers
