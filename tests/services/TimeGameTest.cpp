/*
 * Steps a headless engine through minutes of simulated time and finds the timed ad requests by
 * reading the ad host's log lines. TimedRequests does the stepping and returns the time of each
 * request, which the tests compare with the 90-second interval under several time scales and
 * across a scene reload.
 */
#include <gtest/gtest.h>

#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/system/LogCapture.h"
#include "services/TimeGame.h"
#include "tests/services/ServicesTestEngine.h"

namespace lancers::test {
namespace {

// Real seconds at which "Time" ads were asked for, with frames of `dt` until `until`.
std::vector<double> TimedRequests(ServicesTestEngine& t, double until, float dt,
                                  const std::function<void(double)>& atEachFrame = nullptr) {
  LogCapture capture;
  std::vector<double> at;
  size_t seen = 0;
  while (t.engine.time().unscaledTime + 1e-6 < until) {
    t.Frame(dt);
    if (atEachFrame) atEachFrame(t.engine.time().unscaledTime);
    const auto lines = capture.lines();
    // `seen` outlives the frame, so each captured line is examined once and stamped with the time
    // of the frame that logged it.
    for (; seen < lines.size(); ++seen)
      if (lines[seen].text == "[engine] ad host: Time") at.push_back(t.engine.time().unscaledTime);
  }
  return at;
}

TEST(TimeGame, AsksForATimedAdEveryTargetTimeOfRealTimeEvenWhilePaused) {
  struct Case {
    float timeScale;
    float dt;
  };
  for (const Case& c : {Case{1, 0.25f}, Case{0, 0.25f}, Case{2, 0.1f}}) {
    SCOPED_TRACE(c.timeScale);
    ServicesTestEngine t;
    t.Load();
    Time::SetTimeScale(c.timeScale);
    const std::vector<double> at = TimedRequests(t, 200, c.dt);
    ASSERT_EQ(at.size(), 2u);
    // With dt 0.25 this accepts 90.25 give or take 0.125, which leaves room for a single frame.
    EXPECT_NEAR(at[0], 90 + c.dt, c.dt / 2);  // counted from Start, at the first frame
    EXPECT_NEAR(at[1], at[0] + 90, c.dt / 2);
  }
}

TEST(TimeGame, OneRequesterRunsAcrossReloadsAndKeepsItsCount) {
  ServicesTestEngine t;
  t.Load();
  t.Frame(0.25f);
  Ref<TimeGame> first = TimeGame::instance;
  ASSERT_TRUE(first);
  EXPECT_FLOAT_EQ(first->TargetTime, 90);
  bool reloaded = false;
  const std::vector<double> at = TimedRequests(t, 120, 0.25f, [&](double now) {
    if (!reloaded && now >= 60) {
      reloaded = true;
      SceneManager::LoadScene("AdsCorner");
    }
  });
  ASSERT_TRUE(reloaded);
  EXPECT_EQ(TimeGame::instance, first);
  int timers = 0;
  for (auto& root : t.engine.persistentScene().roots()) timers += root->name == "Timer";
  EXPECT_EQ(timers, 1) << "the new scene's copy went";
  // A count restarted by the reload at 60 s would come due near 150 s, past the end at 120, and
  // leave this list empty.
  ASSERT_EQ(at.size(), 1u);
  EXPECT_NEAR(at[0], 90.25, 0.26);
}

}  // namespace
}  // namespace lancers::test
