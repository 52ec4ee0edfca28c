/*
 * Drives upgrade purchases through the in-memory world and checks what they do to coins, levels,
 * captions, saves and feedback. A test writes a record, starts the world, calls an upgrade method
 * directly or types into the test field, and lets frames pass where an effect or a video reward
 * needs them. The Press enum ties each upgrade method to its level and its button, so one table
 * can cover several tracks. Two static settings, the tip hook and the time scale, outlive a single
 * world and are put back after use.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "drawing/Cart.h"
#include "drawing/Draw.h"
#include "drawing/Piece.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/ParticleSystem.h"
#include "platform/system/LogCapture.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progression/TESTUpgradeButton.h"
#include "screens/FloatTipManager.h"
#include "tests/progression/ProgressionTestWorld.h"

namespace lancers::test {
namespace {

constexpr int kMax = std::numeric_limits<int>::max();

// One win is the default, because the price tables are filled only after a first win; a test
// passes 0 to get the state before it.
std::string Record(int coins, int ink, int speed, int health, int offline, int wins = 1) {
  return "{\"Coins\":" + std::to_string(coins) + ",\"gamesWin\":" + std::to_string(wins) +
         ",\"lvlInk\":" + std::to_string(ink) + ",\"lvlSpeed\":" + std::to_string(speed) +
         ",\"lvlHealth\":" + std::to_string(health) + ",\"lvlOffline\":" + std::to_string(offline) +
         "}";
}

std::string TextAt(ProgressionTestWorld& w, const std::string& path) {
  return w.Find(path)->GetComponent<Text>()->text;
}

// Entry e is the price of leaving level e + 1. Speed follows 20 * (e + 1), so entry 9999 is
// 200000. Ink grows fivefold, from 20 to 195312500 at entry 10; entry 11 is expected as 976562480,
// which is not an exact fivefold. One more such step, about 4.9 billion, would not fit, so entry
// 12 is the largest int, and so is the last entry.
TEST(UpgradePrices, EachTrackFollowsItsRuleOverTheWholeTable) {
  ProgressionTestWorld w;
  w.Start(Record(0, 1, 1, 1, 1));
  const UpgradeManager& u = w.upgrades();
  struct Entry {
    const std::vector<int>& table;
    int entry;
    int price;
  };
  const Entry cases[] = {{u.pricesInk(), 0, 20},           {u.pricesInk(), 1, 100},
                         {u.pricesInk(), 2, 500},          {u.pricesInk(), 3, 2500},
                         {u.pricesInk(), 10, 195312500},   {u.pricesInk(), 11, 976562480},
                         {u.pricesInk(), 12, kMax},        {u.pricesInk(), 9999, kMax},
                         {u.pricesSpeed(), 0, 20},         {u.pricesSpeed(), 2, 60},
                         {u.pricesSpeed(), 9999, 200000},  {u.pricesHealth(), 1, 40},
                         {u.pricesHealth(), 9999, 200000}, {u.pricesOffline(), 0, 20},
                         {u.pricesOffline(), 9999, 200000}};
  for (const Entry& c : cases) {
    ASSERT_EQ(c.table.size(), 10000u);
    EXPECT_EQ(c.table[c.entry], c.price) << "entry " << c.entry;
  }
}

// The stored levels are what the tracks hold once the match has started, and what is saved.
TEST(UpgradeLevels, TheTracksHoldTheStoredLevelsAndTheSaveWritesThem) {
  for (int wins : {0, 4}) {
    SCOPED_TRACE(wins);
    ProgressionTestWorld w;
    w.Start(Record(30, 5, 3, 4, 2, wins));
    // Without a win the manager stays uninitialised, yet it must already hold the stored levels,
    // since the save below writes them back in both passes.
    EXPECT_EQ(w.upgrades().initialised(), wins > 0);
    const int held[] = {w.upgrades().lvlInk, w.upgrades().lvlSpeed, w.upgrades().lvlHealth,
                        w.upgrades().lvlOffline};
    EXPECT_EQ(std::vector<int>(std::begin(held), std::end(held)), (std::vector<int>{5, 3, 4, 2}));
    w.controller().Save(nullptr);
    const Json saved = w.StoredRecord();
    EXPECT_EQ(saved["lvlInk"], 5);
    EXPECT_EQ(saved["lvlSpeed"], 3);
    EXPECT_EQ(saved["lvlHealth"], 4);
    EXPECT_EQ(saved["lvlOffline"], 2);
    EXPECT_EQ(saved["Coins"], 30);
  }
}

// The order matters: LevelOf and ButtonOf use the value as an index, so their arrays must list the
// tracks in this same order.
enum class Press { Ink, Speed, Health, Offline };

void PressOn(UpgradeManager& u, Press press) {
  switch (press) {
    case Press::Ink:
      return u.UpgradeInk();
    case Press::Speed:
      return u.UpgradeSpeed();
    case Press::Health:
      return u.UpgradeHealth();
    case Press::Offline:
      return u.UpgradeOffline();
  }
}

struct PurchaseCase {
  const char* name;
  std::string record;
  Press press;
  bool offerVideo;  // the button's look says the video is offered (isNeedCoin off)
  int coinsAfter;
  int levelAfter;
  bool tip;
  std::string priceCaption;  // of the pressed button afterwards
  bool overlay;              // its too-dear overlay afterwards
};

int LevelOf(UpgradeManager& u, Press press) {
  const int levels[] = {u.lvlInk, u.lvlSpeed, u.lvlHealth, u.lvlOffline};
  return levels[static_cast<int>(press)];
}

const char* ButtonOf(Press press) {
  const char* names[] = {"Row/BtnInk", "Row/BtnSpeed", "Row/BtnHealth", "Row/BtnOffline"};
  return names[static_cast<int>(press)];
}

TEST(UpgradePurchase, CoinsLevelsTipsAndVideosAsTheBalanceAllows) {
  // Ink at level 3 costs entry 2, which is 500, so 600 coins leave 100 and the next price is 2500.
  // A video adds the price before it is taken: 5 + 20 - 20 is 5. At ink level 13 the price is the
  // largest int, so the credited balance stops there instead of wrapping, and paying leaves 0, not
  // 5. At level 10000 the caption is MAX and the overlay stays off.
  const PurchaseCase cases[] = {
      {"coins equal to the price buy the level", Record(20, 1, 1, 1, 1), Press::Speed, false, 0, 2,
       false, "$40", true},
      {"ink from level 3 pays 500", Record(600, 3, 1, 1, 1), Press::Ink, false, 100, 4, false,
       "$2500", true},
      {"19 coins show the tip and buy nothing", Record(19, 1, 1, 1, 1), Press::Speed, false, 19, 1,
       true, "$20", true},
      {"a watched video pays the price, so the level is free", Record(5, 1, 1, 1, 1), Press::Health,
       true, 5, 2, false, "$40", true},
      {"the video credit of the largest price does not wrap the balance", Record(5, 13, 1, 1, 1),
       Press::Ink, true, 0, 14, false, "$2147483647", true},
      {"the last level has no purchase", Record(500000, 1, 10000, 1, 1), Press::Speed, false,
       500000, 10000, false, "MAX", false},
  };
  for (const PurchaseCase& c : cases) {
    SCOPED_TRACE(c.name);
    ProgressionTestWorld w;
    std::vector<std::string> tips;
    // The hook is static and this lambda refers to the local `tips`, so it is put back at the end
    // of the pass. An ASSERT added to this body could return before that and leave the hook with a
    // dangling reference.
    UpgradeManager::showTip = [&tips](const std::string& text, float seconds) {
      tips.push_back(text + " " + std::to_string(seconds));
    };
    w.Start(c.record);
    UpgradeManager& u = w.upgrades();
    UpgradeButton* button = w.Find(ButtonOf(c.press))->GetComponent<UpgradeButton>();
    if (c.offerVideo) button->isNeedCoin = false;
    PressOn(u, c.press);
    w.Seconds(0.1f);  // a video's reward comes on the next frame
    EXPECT_EQ(w.controller().Coins(), c.coinsAfter);
    EXPECT_EQ(LevelOf(u, c.press), c.levelAfter);
    // The stored balance has to match the live one, so a purchase that is never saved fails here.
    EXPECT_EQ(w.StoredRecord()["Coins"], c.coinsAfter);
    EXPECT_EQ(tips,
              c.tip ? std::vector<std::string>{"金币不足 1.000000"} : std::vector<std::string>{});
    EXPECT_EQ(TextAt(w, std::string(ButtonOf(c.press)) + "/Price"), c.priceCaption);
    EXPECT_EQ(TextAt(w, std::string(ButtonOf(c.press)) + "/Level"),
              "LVL " + std::to_string(c.levelAfter));
    EXPECT_EQ(w.Find(std::string(ButtonOf(c.press)) + "/Inactive")->activeSelf(), c.overlay);
    UpgradeManager::showTip = &FloatTipManager::Show;
  }
}

// Every record a purchase writes holds the state before it or the whole purchase, never the
// coins taken without the level, so a process killed at any save loses neither.
TEST(UpgradePurchase, EveryRecordWrittenHoldsTheWholePurchaseOrNone) {
  for (Press press : {Press::Ink, Press::Speed, Press::Health, Press::Offline}) {
    SCOPED_TRACE(static_cast<int>(press));
    ProgressionTestWorld w;
    w.Start(Record(25, 1, 1, 1, 1));
    // Capturing begins after Start, so saves made while loading are not counted. The log keeps a
    // line for each save, where the store would show only the last.
    LogCapture capture;
    PressOn(w.upgrades(), press);
    const std::string prefix = "============ Save; gamesPlayed: ";
    int saves = 0;
    for (const LogLine& line : capture.lines()) {
      if (line.text.rfind(prefix, 0) != 0) continue;
      ++saves;
      const Json saved = Json::parse(line.text.substr(prefix.size()));
      // The levels sum to 4 before the press and to 5 after it, and 25 coins less the price of 20
      // leave 5. A record with the coins gone but the old level still in it fails on the sum.
      const int levels = saved["lvlInk"].get<int>() + saved["lvlSpeed"].get<int>() +
                         saved["lvlHealth"].get<int>() + saved["lvlOffline"].get<int>();
      EXPECT_EQ(saved["Coins"], 5) << line.text;
      EXPECT_EQ(levels, 5) << line.text;
    }
    // Without this check the test would pass when no save line is found at all, for instance after
    // a change to the log text.
    EXPECT_GT(saves, 0);
  }
}

// Nothing is for sale before the first win: the tables are not filled yet.
TEST(UpgradePurchase, BeforeTheFirstWinAPressBuysNothing) {
  ProgressionTestWorld w;
  // 100 coins would cover the first price of 20, so it is the missing win and not the balance that
  // stops the purchase.
  w.Start(Record(100, 1, 1, 1, 1, 0));
  w.upgrades().UpgradeSpeed();
  EXPECT_EQ(w.upgrades().lvlSpeed, 1);
  EXPECT_EQ(w.controller().Coins(), 100);
}

// Wheel k punches and smokes (k + 1) quarter seconds after the press, on real time, so also
// while the simulation is stopped; the seat punches after a quarter second.
TEST(UpgradeFeedback, WheelsOneAfterTheOtherAndTheSeatAfterAQuarterSecond) {
  for (float timeScale : {1.0f, 0.0f}) {
    SCOPED_TRACE(timeScale);
    ProgressionTestWorld w;
    w.Start(Record(100, 1, 1, 1, 1));
    Transform& wheel0 = w.Find("Cart/Wheel0")->transform();
    Transform& wheel1 = w.Find("Cart/Wheel1")->transform();
    Transform& seat = w.Find("Cart/Seat")->transform();
    auto smoking = [&w](const char* wheel) {
      return w.Find(std::string("Cart/") + wheel + "/SmokeWheels")
          ->GetComponent<ParticleSystem>()
          ->isPlaying();
    };
    const Vector3 one{1, 1, 1};
    Time::SetTimeScale(timeScale);
    // Both are pressed in the same instant, so one timeline serves wheels and seat. The samples at
    // 0.2, 0.3 and 0.55 s lie around the steps at 0.25 and 0.5 s.
    w.upgrades().UpgradeSpeed();
    w.upgrades().UpgradeHealth();
    w.Seconds(0.2f);
    EXPECT_EQ(wheel0.localScale(), one);
    EXPECT_EQ(seat.localScale(), one);
    EXPECT_FALSE(smoking("Wheel0"));
    w.Seconds(0.1f);  // 0.3 s
    EXPECT_NE(wheel0.localScale(), one);
    EXPECT_NE(seat.localScale(), one);
    EXPECT_TRUE(smoking("Wheel0"));
    EXPECT_EQ(wheel1.localScale(), one);
    EXPECT_FALSE(smoking("Wheel1"));
    w.Seconds(0.25f);  // 0.55 s
    EXPECT_NE(wheel1.localScale(), one);
    EXPECT_TRUE(smoking("Wheel1"));
    w.Seconds(1);  // every punch has ended where it began
    EXPECT_EQ(wheel0.localScale(), one);
    EXPECT_EQ(wheel1.localScale(), one);
    EXPECT_EQ(seat.localScale(), one);
    // The scale is global and would otherwise carry over into later tests.
    Time::SetTimeScale(1);
  }
}

// The drawing gets the step at once; the gauge grows from the old ink to the new over a second.
TEST(UpgradeFeedback, InkGrowsTheCurrentDrawingAndTheGaugeEasesToIt) {
  ProgressionTestWorld w;
  w.Start(Record(600, 3, 1, 1, 1));
  Draw& draw = *w.Find("Drawing")->GetComponent<Draw>();
  Slider& gauge = *w.Find("Gauge")->GetComponent<Slider>();
  draw.Init();  // as the level setup does: 20 + 2 per level above the first
  // Level 3 gives 20 + 2 * 2 = 24, and the purchase adds one more step of 2.
  ASSERT_EQ(draw.Ink(), 24);
  w.upgrades().UpgradeInk();
  EXPECT_EQ(w.controller().Coins(), 100);
  EXPECT_EQ(draw.Ink(), 26);
  EXPECT_EQ(gauge.maxValue(), 26);
  EXPECT_EQ(gauge.value(), 24);
  w.Seconds(0.1f);
  EXPECT_NE(gauge.transform().localScale(), (Vector3{1, 1, 1}));
  w.Seconds(0.4f);
  EXPECT_GT(gauge.value(), 24);
  // Half way through the second a linear rise from 24 to 26 would stand at 25, so a value below
  // that shows the easing.
  EXPECT_LT(gauge.value(), 25) << "eased in: slow at first";
  w.Seconds(0.6f);
  EXPECT_EQ(gauge.value(), 26);
  EXPECT_EQ(gauge.transform().localScale(), (Vector3{1, 1, 1}));
}

// The row hides for a second after a purchase; the buttons are usable again at once.
TEST(UpgradeFeedback, TheButtonRowHidesForASecondAndTheEffectPlays) {
  ProgressionTestWorld w;
  w.Start(Record(100, 1, 1, 1, 1));
  w.upgrades().UpgradeOffline();
  EXPECT_FALSE(w.Find("Row")->activeSelf());
  EXPECT_TRUE(w.Find("FX")->GetComponent<ParticleSystem>()->isPlaying());
  for (const char* button : {"Row/BtnInk", "Row/BtnSpeed", "Row/BtnHealth", "Row/BtnOffline"})
    EXPECT_TRUE(w.Find(button)->GetComponent<Button>()->interactable) << button;
  // The checks at 0.9 s and 1.1 s lie on either side of the moment the row returns.
  w.Seconds(0.9f);
  EXPECT_FALSE(w.Find("Row")->activeSelf());
  w.Seconds(0.2f);
  EXPECT_TRUE(w.Find("Row")->activeSelf());
}

TEST(TestUpgradeField, OnlyALevelFromOneToTheLastSetsHealthAndSaves) {
  // Health starts at 7, which no accepted input uses, so a 7 afterwards means the text was
  // refused. "3x" shows that the whole text has to be a number, and 10000 and 10001 lie on the two
  // sides of the last level.
  const std::pair<const char*, int> cases[] = {{"3", 3},         {"abc", 7},  {"-2", 7},
                                               {"0", 7},         {"", 7},     {"3x", 7},
                                               {"10000", 10000}, {"10001", 7}};
  for (auto [typed, health] : cases) {
    SCOPED_TRACE(typed);
    ProgressionTestWorld w;
    w.Start(Record(0, 1, 1, 7, 1));
    GameObject* field = w.Find("Setup");
    field->AddComponent<InputField>();
    field->AddComponent<TESTUpgradeButton>();
    // Only the field is touched, so the component beside it has to react to the text change by
    // itself, with no press.
    field->GetComponent<InputField>()->SetText(typed);
    EXPECT_EQ(w.upgrades().lvlHealth, health);
    EXPECT_EQ(w.StoredRecord()["lvlHealth"], health);
  }
}

}  // namespace
}  // namespace lancers::test
