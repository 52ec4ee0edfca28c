#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/input/SessionEvent.h"
#include "platform/input/SessionHooks.h"
#include "platform/input/SessionPlayer.h"
#include "platform/input/SessionRecorder.h"

namespace lancers {

class Engine;

// The one Input-phase hook of a run. Each frame it takes the window's live events, applies the
// script events that are due, records what it applied, then starts the input frame.
class SessionPump {
 public:
  // Fills the vector with the live events since the last call; false when the player closed
  // the window.
  using LiveSource = std::function<bool(std::vector<SessionEvent>&)>;

  explicit SessionPump(Engine& engine);
  SessionPump(const SessionPump&) = delete;
  SessionPump& operator=(const SessionPump&) = delete;

  SessionHooks& hooks() { return hooks_; }
  void SetLiveSource(LiveSource source) { live_ = std::move(source); }
  void SetScript(std::unique_ptr<SessionPlayer> player) { player_ = std::move(player); }
  void SetRecorder(std::unique_ptr<SessionRecorder> recorder) { recorder_ = std::move(recorder); }
  // Adds the hook to the engine; call once. The pump must outlive the engine's frames.
  void Install();

  // The first problem met while applying (the run quits at once), or empty.
  const std::string& error() const { return error_; }
  // Forgets the problem, for a new run on the same engine (Engine::StartOver).
  void ClearError() { error_.clear(); }
  bool windowClosed() const { return windowClosed_; }

 private:
  void OnInput();

  Engine& engine_;
  SessionHooks hooks_;
  LiveSource live_;
  std::unique_ptr<SessionPlayer> player_;
  std::unique_ptr<SessionRecorder> recorder_;
  std::vector<SessionEvent> buffer_;
  std::string error_;
  bool windowClosed_ = false;
  bool installed_ = false;
};

}  // namespace lancers
