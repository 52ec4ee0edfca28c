#pragma once
#include <string>
#include <vector>

#include "platform/input/SessionEvent.h"

namespace lancers {

class Engine;
struct SessionHooks;

// Feeds the events of a script into the engine at the first frame whose real time reaches
// their time.
class SessionPlayer {
 public:
  SessionPlayer(std::vector<SessionEvent> events, std::string file);

  // Applies every event due at real time `now`, in order. What reached the engine is appended
  // to `applied` (world positions mapped to the screen). Returns the first problem, naming the
  // line, or an empty string; events after a problem stay unapplied.
  std::string ApplyDue(Engine& engine, const SessionHooks& hooks, double now,
                       std::vector<SessionEvent>& applied);
  bool finished() const { return next_ >= events_.size(); }

  // Applies one event now. `asApplied` receives the event in screen pixels. Returns the
  // problem without a line prefix, or empty.
  static std::string Apply(Engine& engine, const SessionHooks& hooks, const SessionEvent& event,
                           SessionEvent& asApplied);

 private:
  std::vector<SessionEvent> events_;
  std::string file_;
  size_t next_ = 0;
};

}  // namespace lancers
