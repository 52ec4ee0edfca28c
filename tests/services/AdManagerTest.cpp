/*
 * Follows a rewarded video from the asking component through ADManager and its ad host back to the
 * completion. A request leaves its completion pending and reaches the host as a log line; a reward
 * then runs, in request order, the pending completions whose object still exists, and empties the
 * list. AdAnswer picks a host that rewards, declines or plays the simulated ad. Tests see what ran
 * through the shared Completions() list and what waits through pendingCount(). The last tests
 * cover the MyAD hooks that bypass the host.
 */
#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/system/LogCapture.h"
#include "services/ADManager.h"
#include "services/MyAD.h"
#include "services/ServicesSetup.h"
#include "tests/services/ServicesTestEngine.h"

namespace lancers::test {
namespace {

using Lines = std::vector<std::string>;

// The engine log lines whose text starts with `prefix`.
Lines LinesStartingWith(const LogCapture& capture, const std::string& prefix) {
  Lines out;
  // Searching backwards from index 0 can only match at the very start, which makes this a prefix
  // test. The lines keep their log order.
  for (const LogLine& line : capture.lines())
    if (line.text.rfind(prefix, 0) == 0) out.push_back(line.text);
  return out;
}

TEST(AdHosts, EachAnswerRewardsOrNotAsItSays) {
  struct Case {
    AdAnswer answer;
    int rewardFrame;  // the first frame after the request at which the completion has run; 0: never
  };
  // The simulated ad counts 3 s of real time (180 frames), then its reward arrives next frame.
  const Case cases[] = {
      {AdAnswer::Reward, 1}, {AdAnswer::Decline, 0}, {AdAnswer::Interactive, 181}};
  for (const Case& c : cases) {
    SCOPED_TRACE(AdAnswerName(c.answer));
    ServicesTestEngine t(c.answer);
    t.Load();
    t.Frame();
    LogCapture capture;
    t.asker("Win").Ask(MyAD::Names::Video_AddCannon);
    EXPECT_EQ(LinesStartingWith(capture, "[engine] ad host: ShowVideo"),
              Lines{"[engine] ad host: ShowVideo gift_mfzs"});
    EXPECT_TRUE(Completions().empty()) << "never inside the call that asked";
    int ranAt = 0;
    // 400 frames are more than twice the 181 the simulated ad needs, so a ranAt of 0 means the
    // completion did not come, not that the loop gave up early.
    for (int frame = 1; frame <= 400 && ranAt == 0; ++frame) {
      t.Frame();
      if (!Completions().empty()) ranAt = frame;
    }
    EXPECT_EQ(ranAt, c.rewardFrame);
    EXPECT_EQ(Completions(), c.rewardFrame ? Lines{"Win:gift_mfzs"} : Lines{});
    // A declined request is not thrown away: its completion stays pending, hence the count of 1.
    EXPECT_EQ(ADManager::Instance().pendingCount(), c.rewardFrame ? 0u : 1u);
  }
}

TEST(AdHosts, TheAdAnswerIsTheOptionOrDeclineHeadlessAndTheSimulatedAdInAWindow) {
  struct Case {
    std::optional<std::string> ads;
    bool headless;
    AdAnswer answer;
  };
  // An explicit option wins whichever way headless is set, as the last two rows show by going
  // against the default. Only without an option does headless decide.
  const Case cases[] = {
      {std::nullopt, true, AdAnswer::Decline},      {std::nullopt, false, AdAnswer::Interactive},
      {"reward", true, AdAnswer::Reward},           {"decline", false, AdAnswer::Decline},
      {"interactive", true, AdAnswer::Interactive},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChooseAdAnswer(c.ads, c.headless), c.answer) << c.ads.value_or("-") << c.headless;
}

TEST(AdHosts, EveryHostCallIsOneEngineLogLine) {
  struct Case {
    std::function<void()> call;
    std::string line;
  };
  // ShowAD logs the text it is given, here "Time", and not its own name.
  const Case cases[] = {
      {[] { ADManager::Instance().ShowStartGame(); }, "[engine] ad host: ShowStartGame"},
      {[] { ADManager::Instance().ShowDie(); }, "[engine] ad host: ShowDie"},
      {[] { ADManager::Instance().ShowYS(); }, "[engine] ad host: ShowYS"},
      {[] { ADManager::Instance().ShowAD("Time"); }, "[engine] ad host: Time"},
  };
  for (AdAnswer answer : {AdAnswer::Reward, AdAnswer::Decline, AdAnswer::Interactive}) {
    ServicesTestEngine t(answer);
    t.Load();
    for (const Case& c : cases) {
      LogCapture capture;
      c.call();
      // The frame runs while the log is still captured, so a second line written late would fail
      // the check as well.
      t.Frame();
      EXPECT_EQ(LinesStartingWith(capture, "[engine] ad"), Lines{c.line}) << AdAnswerName(answer);
    }
    // A new capture, so only the video request made after it is counted.
    LogCapture capture;
    t.asker("Shop").Ask(MyAD::Names::Video_InkUpgrade);
    EXPECT_EQ(LinesStartingWith(capture, "[engine] ad host: Show"),
              Lines{"[engine] ad host: ShowVideo dj_mfzs"});
  }
}

TEST(AdHosts, TheEntryObjectIsMadeOnFirstUseAndKeptAcrossLoads) {
  ServicesTestEngine t;
  t.Load();
  // Loading a scene does not make the entry object; the first Instance() call does.
  EXPECT_EQ(GameObject::Find("ShowADManager"), nullptr);
  ADManager* first = &ADManager::Instance();
  EXPECT_EQ(first->gameObject().name, "ShowADManager");
  // It lives in the persistent scene, which is why a scene load leaves it in place.
  EXPECT_EQ(first->gameObject().scene(), &t.engine.persistentScene());
  EXPECT_EQ(&ADManager::Instance(), first);

  // A scene that brings its own entry object loses it to the one already running.
  GameObject* extra = t.engine.activeScene().CreateGameObject("ShowADManager");
  extra->AddComponent<ADManager>();
  SceneManager::LoadScene("AdsCorner");
  t.Frame();
  t.Frame();
  EXPECT_EQ(&ADManager::Instance(), first);
  EXPECT_EQ(GameObject::Find("ShowADManager"), &first->gameObject());
  int entries = 0;
  // Find returns a single object and could not reveal a second, so the roots with this name are
  // counted; each match adds 1.
  for (auto& root : t.engine.persistentScene().roots()) entries += root->name == "ShowADManager";
  EXPECT_EQ(entries, 1);
}

TEST(AdRewards, CompletionsPendingInOneSceneRunInRequestOrder) {
  ServicesTestEngine t(AdAnswer::Reward);
  t.Load();
  t.asker("Win").Ask(MyAD::Names::Video_LevelWin);
  t.asker("Shop").Ask(MyAD::Names::Video_InkUpgrade);
  t.asker("Win").Ask(MyAD::Names::Video_Reset);
  // All three requests are answered within one frame, and the order follows the requests even
  // though two askers are mixed.
  t.Frame();
  EXPECT_EQ(Completions(), (Lines{"Win:level_win_mfzs", "Shop:dj_mfzs", "Win:home_mfzs"}));
  // A further frame shows that no reward left over from the three requests runs a completion
  // again.
  t.Frame();
  EXPECT_EQ(Completions().size(), 3u) << "each runs once";
}

TEST(AdRewards, ADeclinedActionStaysPendingAndRunsBeforeTheNextRewardsOwn) {
  ServicesTestEngine t(AdAnswer::Decline);
  t.Load();
  t.asker("Win").Ask(MyAD::Names::Video_AddCannon);
  for (int i = 0; i < 30; ++i) t.Frame();
  EXPECT_TRUE(Completions().empty());
  EXPECT_EQ(ADManager::Instance().pendingCount(), 1u);

  // Changing the host leaves the pending list alone, so the declined gift completion is still
  // first in line when the new host rewards.
  ADManager::Instance().SetHost(MakeAdHost(AdAnswer::Reward, ADManager::Instance()));
  t.asker("Shop").Ask(MyAD::Names::Video_LevelWin);
  t.Frame();
  EXPECT_EQ(Completions(), (Lines{"Win:gift_mfzs", "Shop:level_win_mfzs"}));
  EXPECT_EQ(ADManager::Instance().pendingCount(), 0u);
}

TEST(AdRewards, AVideoAskedForByACompletionWaitsForTheNextReward) {
  ServicesTestEngine t(AdAnswer::Reward);
  t.Load();
  Asker& shop = t.asker("Shop");
  // This completion asks for another video while the pending ones are being run. The new request
  // must not join that run, so it waits for its own reward, which comes a frame later.
  MyAD::OpenVideo(MyAD::Names::Video_LevelFail, t.asker("Win"), [&shop](bool) {
    Completions().push_back("Win:level_fail_mfzs");
    shop.Ask(MyAD::Names::Video_Reset);
  });
  t.Frame();
  EXPECT_EQ(Completions(), Lines{"Win:level_fail_mfzs"});
  EXPECT_EQ(ADManager::Instance().pendingCount(), 1u);
  t.Frame();
  EXPECT_EQ(Completions(), (Lines{"Win:level_fail_mfzs", "Shop:home_mfzs"}));
}

TEST(AdRewards, CompletionsOfAReloadedSceneAreDroppedAndTheRestRunInOrder) {
  ServicesTestEngine t(AdAnswer::Decline);
  t.Load();
  // An asker on a kept object outlives the reload; those of the scene do not.
  GameObject* kept = t.engine.activeScene().CreateGameObject("Kept");
  kept->AddComponent<Asker>();
  // The kept object's request lies between the two of the scene, so dropping its neighbours must
  // not disturb it.
  DontDestroyOnLoad(*kept);
  t.asker("Win").Ask(MyAD::Names::Video_LevelFail);
  kept->GetComponent<Asker>()->Ask(MyAD::Names::Video_OfflineDoubleCoin);
  t.asker("Shop").Ask(MyAD::Names::Video_HealthUpgrade);

  SceneManager::LoadScene("AdsCorner");
  t.Frame();
  t.Frame();
  ASSERT_NE(t.Find("Win"), nullptr);
  // The new request clears out the two whose objects went with the old scene, which leaves Kept's
  // and this one. A completion belongs to its object and not to a name: the new Win does not
  // inherit the old Win's level_fail request.
  t.asker("Win").Ask(MyAD::Names::Video_Reset);
  EXPECT_EQ(ADManager::Instance().pendingCount(), 2u) << "the gone ones are dropped on the way";

  LogCapture capture;
  // The host's reward, as an outside SDK sends it.
  t.engine.hostMessages().Post("ShowADManager", "RewardCallBack");
  t.Frame();
  EXPECT_EQ(Completions(), (Lines{"Kept:double_mfzs", "Win:home_mfzs"}));
  EXPECT_EQ(t.asker("Win").rewards, 1);
  EXPECT_EQ(ADManager::Instance().pendingCount(), 0u);
  EXPECT_TRUE(capture.Contains("[engine] ad reward: 2 pending"));
}

TEST(AdRewards, DropsAreLoggedWithTheirPlacement) {
  ServicesTestEngine t(AdAnswer::Decline);
  t.Load();
  t.asker("Win").Ask(MyAD::Names::Video_LevelFail);
  t.asker("Shop").Ask(MyAD::Names::Video_LevelWin);
  SceneManager::LoadScene("AdsCorner");
  t.Frame();
  LogCapture capture;
  // Here nobody asks again after the reload, so the gone completions are still listed when the
  // reward comes: they count among the 2 pending and are dropped one by one. The direct call logs
  // at once, with no frame needed.
  ADManager::Instance().RewardCallBack();
  EXPECT_EQ(
      LinesStartingWith(capture, "[engine] ad reward"),
      (Lines{"[engine] ad reward: 2 pending",
             "[engine] ad reward: dropped the completion of level_fail_mfzs, its object is gone",
             "[engine] ad reward: dropped the completion of level_win_mfzs, its object is gone"}));
  EXPECT_TRUE(Completions().empty());
}

TEST(AdHooks, InterstitialBannerAndReadinessHooksChangeNothing) {
  ServicesTestEngine t(AdAnswer::Reward);
  t.Load();
  LogCapture capture;
  MyAD::OpenPlaque(MyAD::Names::Plaque_Exit);
  MyAD::OpenPlaqueByLevel(MyAD::Names::Plaque_LevelWin, 3);
  MyAD::ClosePlaque(MyAD::Names::Plaque_Exit);
  MyAD::OpenBanner();
  MyAD::CloseBanner();
  // The callback fails the test if it is ever run, so subscribing must not report a video as
  // ready.
  MyAD::SubscribeOnVideoReady(
      MyAD::Names::Video_InkUpgrade, [](bool) { FAIL(); }, 1);
  t.Frame();
  EXPECT_EQ(LinesStartingWith(capture, "[engine] ad host"), Lines{}) << "no call reaches the host";
  EXPECT_EQ(LinesStartingWith(capture, "[engine] ad hook"),
            (Lines{"[engine] ad hook: OpenPlaque exit_game",
                   "[engine] ad hook: OpenPlaqueByLevel level_win 3",
                   "[engine] ad hook: ClosePlaque exit_game", "[engine] ad hook: OpenBanner",
                   "[engine] ad hook: CloseBanner"}));
  // These hooks do not even create the entry object, which a call through ADManager::Instance()
  // would.
  EXPECT_EQ(GameObject::Find("ShowADManager"), nullptr);
}

TEST(AdHooks, ReadyThenOpenVideoIsOpenVideoAndNeverSaysNotReady) {
  ServicesTestEngine t(AdAnswer::Reward);
  t.Load();
  bool played = false;
  // The completion stores its argument, so the test passes only if it runs and is given true.
  MyAD::ReadyThenOpenVideo(
      MyAD::Names::Video_PowerUpgrade, t.asker("Shop"), [&played](bool ok) { played = ok; },
      [] { FAIL() << "never not ready"; });
  t.Frame();
  EXPECT_TRUE(played);
}

TEST(AdHooks, TheCrossPromotionWidgetIsShownAndHiddenWhenTheSceneHasOne) {
  ServicesTestEngine t;
  t.Load();
  // Only the icon is switched; its parent item stays active in both states.
  GameObject* icon = t.Find("Hutui/Item/Icon");
  MyAD::ShowHutui();
  EXPECT_TRUE(icon->activeSelf());
  MyAD::HideHutui();
  EXPECT_FALSE(icon->activeSelf());
  EXPECT_TRUE(t.Find("Hutui/Item")->activeSelf()) << "the item stays findable";

  // This load replaces the scene, so `icon` is not used past this point.
  ASSERT_EQ(t.LoadJson(R"({"objects": [{"name": "Empty"}]})"), "");
  MyAD::ShowHutui();  // no widget: nothing happens
  MyAD::HideHutui();
}

}  // namespace
}  // namespace lancers::test
