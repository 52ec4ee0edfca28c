#include "app/StrokeDriver.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>

#include "app/StrokeLibrary.h"
#include "drawing/Draw.h"
#include "platform/core/Engine.h"
#include "platform/input/SessionPlayer.h"
#include "platform/input/SessionPump.h"
#include "platform/render/LineRenderer.h"

namespace lancers {
namespace {

SessionEvent PointerEvent(PointerAction action, std::optional<Vector2> world) {
  SessionEvent e;
  e.kind = SessionEventKind::Pointer;
  e.pointer = action;
  if (world) {
    e.space = CoordinateSpace::World;
    e.position = *world;
  }
  return e;
}

}  // namespace

StrokeDriver::StrokeDriver(Engine& engine, SessionPump& pump, float frameDt)
    : engine_(engine), pump_(pump), frameDt_(frameDt) {}

void StrokeDriver::Frames(int n) {
  for (int i = 0; i < n; ++i) engine_.Frame(frameDt_);
}

void StrokeDriver::Seconds(double seconds) {
  Frames(static_cast<int>(std::ceil(seconds / frameDt_)));
}

StrokeDriver::Drawn StrokeDriver::DrawStroke(Draw& draw, const std::vector<Vector2>& stroke,
                                             Vector2 origin) {
  Drawn drawn;
  const std::vector<Vector2> path = FingerPath(stroke, origin);
  // Frame k of the stroke applies event k: the press, the moves, the rest, the release. Each is
  // due half a frame early, so rounding of the clock never makes one a frame late.
  std::vector<SessionEvent> events;
  const double now = engine_.time().unscaledTime;
  auto at = [&](int frame, SessionEvent e) {
    e.t = now + (frame + 0.5) * frameDt_;
    events.push_back(std::move(e));
  };
  at(0, PointerEvent(PointerAction::Down, path.front()));
  for (size_t i = 1; i < path.size(); ++i)
    at(static_cast<int>(i), PointerEvent(PointerAction::Move, path[i]));
  const int up = static_cast<int>(path.size()) + kRestFrames;
  at(up, PointerEvent(PointerAction::Up, std::nullopt));
  pump_.SetScript(std::make_unique<SessionPlayer>(std::move(events), "strokes"));

  Frames(1);
  if (!pump_.error().empty()) {
    drawn.problem = Problem::InputFailed;
    drawn.detail = pump_.error();
    return drawn;
  }
  if (!draw.isNowDrawing()) {
    // Lift the finger at once, so whatever comes next starts without a held pointer.
    SessionEvent lift = PointerEvent(PointerAction::Up, std::nullopt);
    lift.t = engine_.time().unscaledTime + 0.5 * frameDt_;
    pump_.SetScript(std::make_unique<SessionPlayer>(std::vector<SessionEvent>{lift}, "strokes"));
    Frames(1);
    drawn.problem = Problem::NoStroke;
    return drawn;
  }
  Frames(up);
  if (!pump_.error().empty()) {
    drawn.problem = Problem::InputFailed;
    drawn.detail = pump_.error();
    return drawn;
  }
  drawn.inkRanOut = !(draw.Ink() > 0);

  // The pieces appear one by one and the line clears after the last.
  const double deadline = engine_.time().unscaledTime + kLongestWaitSeconds;
  while (draw.line && draw.line->positionCount() > 0 && engine_.time().unscaledTime < deadline)
    Frames(1);
  Seconds(kSettleSeconds);
  return drawn;
}

}  // namespace lancers
