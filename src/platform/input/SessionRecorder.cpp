#include "platform/input/SessionRecorder.h"

#include "platform/input/SessionJson.h"

namespace lancers {

bool SessionRecorder::Open(const std::string& path, const SessionHeader& header,
                           std::string& error) {
  out_.open(path, std::ios::out | std::ios::trunc);
  if (!out_) {
    error = path + ": cannot create the recording";
    return false;
  }
  out_ << SessionJson::WriteHeader(header).dump() << '\n';
  out_.flush();
  if (!out_) {
    error = path + ": cannot write the recording";
    return false;
  }
  return true;
}

void SessionRecorder::Write(const SessionEvent& event, double t) {
  if (!out_.is_open()) return;
  // Flushed per line so a run that ends abruptly still leaves a replayable prefix.
  out_ << SessionJson::WriteEvent(event, t).dump() << '\n';
  out_.flush();
}

}  // namespace lancers
