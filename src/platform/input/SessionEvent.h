#pragma once
#include <cstdint>
#include <string>

#include "platform/core/MathTypes.h"
#include "platform/core/OpArg.h"
#include "platform/input/Input.h"

namespace lancers {

enum class SessionEventKind { Pointer, Touch, Click, Key, Call, Quit };
enum class PointerAction { Down, Move, Up };
// Where an event's position is given: not at all, in screen pixels (origin bottom-left), or in
// world units that the main camera maps to the screen when the event is applied.
enum class CoordinateSpace { None, Screen, World };

// One input event of a session: a line of a session script, or a live event from the window,
// recorded in the same shape.
struct SessionEvent {
  double t = 0;  // seconds of real time since the start of the run
  int line = 0;  // line of the script it came from; 0 for live events
  SessionEventKind kind = SessionEventKind::Quit;
  PointerAction pointer = PointerAction::Down;
  TouchPhase touchPhase = TouchPhase::Began;
  int64_t finger = 0;
  CoordinateSpace space = CoordinateSpace::None;
  Vector2 position{0, 0};
  std::string text;  // the click path, the key name, or "Type.Operation" of a call
  bool keyDown = false;
  OpArg arg;  // the argument of a call
};

}  // namespace lancers
