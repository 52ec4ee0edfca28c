#include "platform/system/FrameLoop.h"

#include <thread>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace lancers {

#ifdef __EMSCRIPTEN__
namespace {

std::function<bool()> pageStep;
std::function<void()> pageDone;

void PageFrame() {
  if (pageStep()) return;
  emscripten_cancel_main_loop();
  if (pageDone) pageDone();
  EM_ASM({
    if (Module.lancersStopped) Module.lancersStopped();
  });
}

}  // namespace

void FrameLoop::Run(std::function<bool()> step, std::function<void()> done) {
  pageStep = std::move(step);
  pageDone = std::move(done);
  // 0 frames per second: the browser's animation frames; 1: does not return.
  emscripten_set_main_loop(PageFrame, 0, 1);
}

void FrameLoop::WaitUntil(std::chrono::steady_clock::time_point) {}
#else
void FrameLoop::Run(std::function<bool()> step, std::function<void()> done) {
  while (step()) {
  }
  if (done) done();
}

void FrameLoop::WaitUntil(std::chrono::steady_clock::time_point until) {
  std::this_thread::sleep_until(until);
}
#endif

}  // namespace lancers
