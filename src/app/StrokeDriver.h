#pragma once
#include <string>
#include <vector>

#include "platform/core/MathTypes.h"

namespace lancers {

class Draw;
class Engine;
class SessionPump;

// Draws strokes of the stroke library into the match's drawing as a finger would: a press, one
// move a frame along the finger path (FingerPath), a short rest, the release, then the wait until
// the pieces have appeared and settled. The events go through the session input in world
// coordinates, so ink, sampling, welding and the screen controls all apply. The authoring
// command, the balance simulator and the tests draw with it.
class StrokeDriver {
 public:
  // Frames the finger rests at the end of a stroke, so the line catches up with it.
  static constexpr int kRestFrames = 3;
  // A punch of a newly held part lasts 0.5 s; the next stroke waits it out.
  static constexpr double kSettleSeconds = 0.6;
  static constexpr double kLongestWaitSeconds = 10;

  // `pump` is installed on `engine`; every frame is `frameDt` long.
  StrokeDriver(Engine& engine, SessionPump& pump, float frameDt);

  enum class Problem {
    None,
    InputFailed,  // the session input refused an event (`detail` says why)
    NoStroke,     // the press started no stroke: a screen control is there, or the ink is spent
  };
  struct Drawn {
    Problem problem = Problem::None;
    std::string detail;
    bool inkRanOut = false;  // the ink was spent before the finger lifted: the stroke is cut short
  };

  // Draws `stroke` (world units from `origin`) into `draw`.
  Drawn DrawStroke(Draw& draw, const std::vector<Vector2>& stroke, Vector2 origin);

  void Frames(int n);
  void Seconds(double seconds);

 private:
  Engine& engine_;
  SessionPump& pump_;
  float frameDt_;
};

}  // namespace lancers
