#include "platform/system/FrameLoop.h"

#include <thread>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/stack.h>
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
  // Main unwinds to the page without running destructors, but the stack pointer goes back up
  // past the caller's frames, and every later call from the page would write over them. Once
  // main has returned, web/pre.js moves the stack's start below this frame for good.
  EM_ASM({ Module.lancersStackBase = $0; }, emscripten_stack_get_current());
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
