/*
 * Checks the coins earned while the game was away: how the reward is worked out, when the popup
 * offers it, what a claim pays and when the stored time is renewed. RewardFor is tested alone with
 * plain numbers; the other tests start a ProgressionTestWorld from saved progress and move its
 * clock by hand. The time under lastTimeOpened in Prefs links them: the start reads and replaces
 * it, and claims and running game time renew it.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Time.h"
#include "platform/ui/Text.h"
#include "tests/progression/ProgressionTestWorld.h"

namespace lancers::test {
namespace {

// Saved progress as JSON text; the coins and the offline level vary, while gamesWin stays at 1.
std::string Record(int coins, int offline) {
  return "{\"Coins\":" + std::to_string(coins) +
         ",\"gamesWin\":1,\"lvlOffline\":" + std::to_string(offline) + "}";
}

// Negative hours give a negative span, as in Hms(-2, 0) for a stored time two hours ahead of the
// clock.
TimeSpan Hms(int hours, int minutes, int seconds = 0) {
  return TimeSpan::FromHours(hours) + TimeSpan::FromMinutes(minutes) +
         TimeSpan::FromSeconds(seconds);
}

TEST(OfflineReward, FivePerLevelAndWholeHalfHourCappedAtTwoDays) {
  // The reward is 5 x level x whole half hours, with at most 96 of those: 2:59 holds 5 and gives
  // 25, while 100 h counts as 48 h and gives 480. The last row would be 480 times the largest int
  // and must stop at that int instead of overflowing.
  struct Case {
    int level;
    TimeSpan away;
    int coins;
  };
  const Case cases[] = {{1, Hms(0, 29, 59), 0},
                        {1, Hms(0, 30), 5},
                        {1, Hms(2, 59), 25},
                        {1, Hms(100, 0), 480},
                        {2, Hms(100, 0), 960},
                        {3, Hms(1, 0), 30},
                        {3, Hms(48, 0), 1440},
                        {0, Hms(5, 0), 0},
                        {1, Hms(-2, 0), 0},
                        {10000, Hms(48, 0), 4800000},
                        {2147483647, Hms(48, 0), 2147483647}};
  for (const Case& c : cases)
    EXPECT_EQ(OfflineEarningsView::RewardFor(c.level, c.away), c.coins)
        << "level " << c.level << ", " << c.away.ToString();
}

// The popup as the match start finds the stored time: shown with the reward when at least half
// an hour has passed, hidden otherwise (a clock set back, an unreadable record, none at all).
TEST(OfflineEarnings, TheStoredTimeDecidesThePopupAndTheReward) {
  struct Case {
    const char* name;
    int level;
    // A function rather than a string, because StoredAt needs the world, which is built anew for
    // each case.
    std::function<std::string(ProgressionTestWorld&)> stored;
    int reward;  // 0: no popup
  };
  auto ago = [](TimeSpan span) {
    // StoredAt takes an offset from the world's present time, so a time away is passed as its
    // negative.
    return [span](ProgressionTestWorld& w) { return w.StoredAt(TimeSpan() - span); };
  };
  auto text = [](const char* value) {
    return [value](ProgressionTestWorld&) { return std::string(value); };
  };
  const Case cases[] = {
      {"29:59 away", 1, ago(Hms(0, 29, 59)), 0},
      {"30:00 away", 1, ago(Hms(0, 30)), 5},
      {"2:59 away", 1, ago(Hms(2, 59)), 25},
      {"100 h away", 1, ago(Hms(100, 0)), 480},
      {"level 3 for an hour", 3, ago(Hms(1, 0)), 30},
      {"a clock set back", 1, ago(Hms(-2, 0)), 0},
      {"level 0", 0, ago(Hms(5, 0)), 0},
      {"no record", 1, text(""), 0},
      {"words", 1, text("yesterday"), 0},
      {"a number and more", 1, text("-8584028413608758965x"), 0},
      {"beyond 64 bits", 1, text("-99999999999999999999"), 0},
      {"ticks beyond the last date", 1, text("4611686018427387903"), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgressionTestWorld w;
    w.Start(Record(10, c.level), c.stored(w));
    OfflineEarningsView& view = w.offline();
    EXPECT_EQ(w.Find("Offline/Popup")->activeSelf(), c.reward > 0);
    if (c.reward > 0) {
      EXPECT_EQ(view.rewardCoins, c.reward);
      // The most that two days can bring: ten coins an hour per level for 48 hours, so 480 at
      // level 1, in line with the cap in RewardFor.
      EXPECT_EQ(view.maxDailyCoins, 48 * 10 * c.level);
      EXPECT_EQ(w.Find("Offline/Popup/CoinsText")->GetComponent<Text>()->text,
                std::to_string(c.reward));
    }
    // Whatever was stored, the record now holds the start of this run.
    EXPECT_EQ(Prefs::GetString("lastTimeOpened"), w.StoredAt(TimeSpan()));
    // Showing the popup pays nothing; the coins stay at 10 until a claim.
    EXPECT_EQ(w.controller().Coins(), 10);
  }
}

TEST(OfflineEarnings, ClaimsPayOnceOrThriceAndHideThePopup) {
  struct Case {
    const char* name;
    bool triple;
    int coins;
    const char* particles;
  };
  // Level 3 and one hour away give 2 x 5 x 3 = 30 coins, and the video triples them to 90.
  const Case cases[] = {{"claim", false, 10 + 30, "Offline/Coins"},
                        {"triple claim after the video", true, 10 + 90, "Offline/BigCoins"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgressionTestWorld w;
    w.Start(Record(10, 3), w.StoredAt(TimeSpan() - Hms(1, 0)));
    // Moves the clock past the time written at the start, so the last check can tell that the
    // claim renewed the record. The 0.1 s run for the video is too short for the refresh that
    // comes every second.
    w.clock().Advance(TimeSpan::FromMinutes(1));
    if (c.triple) {
      w.offline().TripleCoinRV();
      EXPECT_TRUE(w.Find("Offline/Popup")->activeSelf()) << "open while the video plays";
      w.Seconds(0.1f);
    } else {
      w.offline().ClaimBtn();
    }
    EXPECT_EQ(w.controller().Coins(), c.coins);
    // The payout must be in the saved record too, not just in the running controller.
    EXPECT_EQ(w.StoredRecord()["Coins"], c.coins);
    EXPECT_FALSE(w.Find("Offline/Popup")->activeSelf());
    EXPECT_TRUE(w.Find(c.particles)->activeSelf());
    EXPECT_EQ(Prefs::GetString("lastTimeOpened"), w.StoredAt(TimeSpan()));
  }
}

// The record follows game time: once a second while the simulation runs, never while stopped.
TEST(OfflineEarnings, TheRecordIsRefreshedEverySecondOfGameTimeOnly) {
  ProgressionTestWorld w;
  w.Start(Record(0, 1));
  const std::string started = w.StoredAt(TimeSpan());
  // The clock jumps a minute, but game time triggers the write: after 0.5 s the old record still
  // stands, and after 1.25 s in all it holds the new time.
  w.clock().Advance(TimeSpan::FromMinutes(1));
  w.Seconds(0.5f);
  EXPECT_EQ(Prefs::GetString("lastTimeOpened"), started);
  w.Seconds(0.75f);
  EXPECT_EQ(Prefs::GetString("lastTimeOpened"), w.StoredAt(TimeSpan()));

  const std::string beforeStop = w.StoredAt(TimeSpan());
  Time::SetTimeScale(0);
  w.clock().Advance(TimeSpan::FromMinutes(1));
  w.Seconds(3);
  EXPECT_EQ(Prefs::GetString("lastTimeOpened"), beforeStop);
  // The scale is set on Time and not on the world, so it has to go back to 1 for the rest of this
  // test and for later ones. Then 1.1 s is enough for a refresh, however far the second had run
  // when time stopped.
  Time::SetTimeScale(1);
  w.Seconds(1.1f);
  EXPECT_EQ(Prefs::GetString("lastTimeOpened"), w.StoredAt(TimeSpan()));
}

}  // namespace
}  // namespace lancers::test
