#pragma once

#include <chrono>
#include <functional>

namespace lancers {

// The loop that drives a run's frames, so the same engine step runs on the desktop and in a
// browser page. The desktop calls `step` until it returns false and then `done`. A page cannot
// block: the browser calls `step` once per display frame and `done` after the step that returns
// false. There Run does not return; the caller's stack stays in place for the loop, so `step`
// and `done` may refer to the caller's locals.
class FrameLoop {
 public:
  static void Run(std::function<bool()> step, std::function<void()> done);
  // Waits until `until` where the program paces its own frames (an unsynced desktop window
  // would spin); a browser paces a page's frames itself, so there it returns at once.
  static void WaitUntil(std::chrono::steady_clock::time_point until);
};

}  // namespace lancers
