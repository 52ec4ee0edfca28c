/*
 * Checks that the loop repeats its step until it returns false, then calls the finish callback
 * once if there is one.
 */
#include "platform/system/FrameLoop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace lancers {
namespace {

TEST(FrameLoopTest, StepsUntilTheStepSaysStopThenFinishesOnce) {
  std::string trace;
  int frames = 0;
  FrameLoop::Run(
      [&] {
        trace += "s";
        return ++frames < 3;
      },
      [&] { trace += "d"; });
  EXPECT_EQ(trace, "sssd");
}

TEST(FrameLoopTest, RunsWithoutAFinish) {
  int frames = 0;
  FrameLoop::Run([&] { return ++frames < 2; }, nullptr);
  EXPECT_EQ(frames, 2);
}

TEST(FrameLoopTest, OnTheDesktopWaitUntilWaits) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  FrameLoop::WaitUntil(start + std::chrono::milliseconds(20));
  // Only the lower bound is checked, since a busy machine may wake the thread late.
  EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(20));
}

}  // namespace
}  // namespace lancers
