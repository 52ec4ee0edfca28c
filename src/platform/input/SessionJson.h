#pragma once
#include <string>
#include <string_view>

#include "platform/core/Json.h"
#include "platform/input/SessionEvent.h"
#include "platform/input/SessionHeader.h"

namespace lancers {

// The JSON form of one session-script line, shared by the script reader and the recorder so
// that what is recorded always reads back. The format is described in docs/session-scripts.md.
class SessionJson {
 public:
  // Reads an event line; returns what is wrong with it, or an empty string when it is fine.
  // `out.line` is left alone.
  static std::string ReadEvent(const Json& line, SessionEvent& out);
  // Reads the object under "session"; returns the problem or an empty string.
  static std::string ReadHeader(const Json& session, SessionHeader& out);

  // An event as applied at real time `t`. Times and positions are written with enough digits to
  // read back to the same bits, so a replay applies each event on the frame it was recorded in.
  static Json WriteEvent(const SessionEvent& event, double t);
  // The whole first line: {"session": {...}}.
  static Json WriteHeader(const SessionHeader& header);

  // The key names a script may use; the same names the window reports.
  static bool IsKeyName(std::string_view key);
  static std::string KeyNames();

  // The largest frame step the engine runs (longer frames are clamped to it).
  static constexpr float kMaxFrameDt = 1.0f / 3.0f;
  // The longest run a limit or a script time may ask for: a day of real time. Beyond it an end
  // that is asked for would, in practice, never come.
  static constexpr double kMaxRunSeconds = 86400;
  // The largest window, in pixels on either side.
  static constexpr int kMaxWindowSide = 16384;
};

}  // namespace lancers
