/*
 * Runs a frame's input in a fixed order: live events, due script events, recording, then
 * BeginFrame. BeginFrame comes last so that events queued here count in this same frame.
 */
#include "platform/input/SessionPump.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace lancers {

SessionPump::SessionPump(Engine& engine) : engine_(engine) {}

void SessionPump::Install() {
  if (installed_) return;
  installed_ = true;
  engine_.AddPhaseHook(FramePhase::Input, [this] { OnInput(); });
}

void SessionPump::OnInput() {
  const double now = engine_.time().unscaledTime;
  std::vector<SessionEvent> applied;
  if (live_ && !windowClosed_) {
    buffer_.clear();
    if (!live_(buffer_)) {
      // Closing the window becomes an ordinary quit event, so it is recorded too, and the source
      // is not asked again.
      windowClosed_ = true;
      SessionEvent quit;
      quit.kind = SessionEventKind::Quit;
      buffer_.push_back(quit);
    }
    for (const SessionEvent& event : buffer_) {
      SessionEvent asApplied;
      // Live events come in screen pixels and need no hooks, so they cannot fail.
      SessionPlayer::Apply(engine_, hooks_, event, asApplied);
      applied.push_back(std::move(asApplied));
    }
  }
  // After an error the script stays stopped.
  if (player_ && error_.empty()) {
    error_ = player_->ApplyDue(engine_, hooks_, now, applied);
    if (!error_.empty()) engine_.Quit();
  }
  if (recorder_)
    for (const SessionEvent& event : applied) recorder_->Write(event, now);
  engine_.input().BeginFrame();
}

}  // namespace lancers
