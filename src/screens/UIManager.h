/*
 * Declares the controller's scene references, its Describe table and the handlers that the match
 * and the buttons call. The public references are filled from the scene, while the private state
 * covers three things that last over several frames: the Escape delay, the win caption's count-up
 * and the video buttons that are waiting. Handlers that end a match return at once and leave the
 * delayed part to the private coroutines.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/core/Coroutine.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Single.h"
#include "platform/core/Transform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "screens/SwitchBtn.h"
#include "services/MatchContext.h"

namespace lancers {

// The screen controller of the match scene: shows the layers as the match moves through its
// states and keeps the coin, score, rank and opponent captions current.
class UIManager : public Behaviour {
 public:
  // An alias of the slot that Awake claims, so there is no second pointer to keep in step.
  static inline Ref<UIManager>& instance = Single<UIManager>::slot;

  Ref<GameObject> btnRVCannon;
  Ref<GameObject> btnResetRV;
  Ref<GameObject> GameoverLayer;
  Ref<GameObject> GameplayLayer;
  Ref<GameObject> WelcomeLayer;
  Ref<GameObject> WinLayer;
  Ref<GameObject> DrawLayer;
  Ref<GameObject> SettingsLayer;
  Ref<GameObject> OfflineEarnLayer;
  Ref<GameObject> ExitLayer;
  Ref<Text> scoreText;
  // Needs children at fixed paths: \"FirstLevel\", \"LastLevel\" and the rank icons under
  // \"Ranks/Left\" and \"Ranks/Right\". Its Animator, if present, receives \"Popup\" at a new
  // rank.
  Ref<GameObject> progressBar;
  Ref<GameObject> draw_fightBtn;
  Ref<GameObject> draw_restartBtn;
  // A list of scene objects, like play_enemyFlags, and bound by Describe as a whole.
  std::vector<Ref<GameObject>> draw_RVButtons;
  Ref<Text> draw_moneyCaption;
  // Hidden once fighting is allowed, and shown while it is not, provided the player has at least
  // one win.
  Ref<GameObject> upgradePanel;
  Ref<GameObject> draw_bossBanner;
  Ref<GameObject> draw_cannonPromo;
  Ref<GameObject> win_tripleCoinParticles;
  Ref<GameObject> win_NextButton;
  Ref<GameObject> win_RvButtons;
  Ref<Slider> win_progressBarSlider;
  // Its object is hidden when the win screen opens and comes back only at a multiple of ten wins;
  // its rank icons sit under \"Icon\".
  Ref<Transform> win_rankUp;
  Ref<Text> win_rankText;
  Ref<Text> win_moneyCaption;
  Ref<GameObject> settings_GDPRBtn;
  Ref<GameObject> play_restartBtn;
  Ref<Text> play_rankText;
  Ref<Text> play_enemyNick;
  // Order matters: the index in this list is the flag number passed to SetEnemyWidget.
  std::vector<Ref<GameObject>> play_enemyFlags;
  Ref<Text> play_moneyCaption;
  Ref<GameObject> play_bossBanner;
  Ref<GameObject> over_rewardedRestartBtn;
  Ref<GameObject> over_restartBtn;
  Ref<GameObject> over_centeredRestartBtn;
  Ref<GameObject> over_centeredRewardedRestartBtn;
  Ref<SwitchBtn> btnSwitchSound;
  bool cannonPromoShown = false;
  // The game-over screen's re-roll button, put in its waiting state like btnResetRV.
  Ref<GameObject> over_rerollBtn;
  // What the game keeps and where, opened from the settings dialog.
  Ref<GameObject> settings_privacyPanel;

 private:
  // The stored flag as it was before Start set it: false on the very first start.
  bool enterFlag_ = false;

 public:
  // True from each win until a rewarded triple-coin video clears it.
  bool needPlaqueLevelWin = true;

  // Seconds of game time that must pass before Escape is accepted, at the start and again after
  // each accepted press.
  static constexpr float DELAY_FOR_BACK_KEY = 1;
  // Game time from the win screen to its next button when no video brings it sooner.
  static constexpr float NEXT_WITHOUT_VIDEO = 2;
  // Real time a video button at least waits, and longer while a video is on screen.
  static constexpr float VIDEO_WAIT = 1.5f;
  // Stands in for the button's own caption, which VideoWait keeps meanwhile.
  static constexpr const char* kVideoWaitCaption = "...";

 private:
  // Game time since the last accepted Escape, or since the start.
  float delayTimeForBackKey_ = 0;
  int winCoinsShown_ = 0;  // the win caption's count-up
  // The match whose event dataLoadedToken_ belongs to; empty if there was none at Start, and then
  // nothing is unsubscribed.
  Ref<MatchContext> subscribedTo_;
  int dataLoadedToken_ = 0;
  // One waiting button, with the caption to give back and the real time at which the wait began.
  struct VideoWait {
    Ref<GameObject> button;
    std::string caption;
    float since = 0;
  };
  // Holds a button at most once; BeginVideoWait adds entries and UpdateVideoWaits removes them.
  std::vector<VideoWait> videoWaits_;

 public:
  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    // The strings bind scene data and button actions to members, so a renamed member keeps its old
    // name there unless the string changes too. The methods listed with Op take no arguments.
    t.Field("btnRVCannon", &UIManager::btnRVCannon)
        .Field("btnResetRV", &UIManager::btnResetRV)
        .Field("GameoverLayer", &UIManager::GameoverLayer)
        .Field("GameplayLayer", &UIManager::GameplayLayer)
        .Field("WelcomeLayer", &UIManager::WelcomeLayer)
        .Field("WinLayer", &UIManager::WinLayer)
        .Field("DrawLayer", &UIManager::DrawLayer)
        .Field("SettingsLayer", &UIManager::SettingsLayer)
        .Field("OfflineEarnLayer", &UIManager::OfflineEarnLayer)
        .Field("ExitLayer", &UIManager::ExitLayer)
        .Field("scoreText", &UIManager::scoreText)
        .Field("progressBar", &UIManager::progressBar)
        .Field("draw_fightBtn", &UIManager::draw_fightBtn)
        .Field("draw_restartBtn", &UIManager::draw_restartBtn)
        .Field("draw_RVButtons", &UIManager::draw_RVButtons)
        .Field("draw_moneyCaption", &UIManager::draw_moneyCaption)
        .Field("upgradePanel", &UIManager::upgradePanel)
        .Field("draw_bossBanner", &UIManager::draw_bossBanner)
        .Field("draw_cannonPromo", &UIManager::draw_cannonPromo)
        .Field("win_tripleCoinParticles", &UIManager::win_tripleCoinParticles)
        .Field("win_NextButton", &UIManager::win_NextButton)
        .Field("win_RvButtons", &UIManager::win_RvButtons)
        .Field("win_progressBarSlider", &UIManager::win_progressBarSlider)
        .Field("win_rankUp", &UIManager::win_rankUp)
        .Field("win_rankText", &UIManager::win_rankText)
        .Field("win_moneyCaption", &UIManager::win_moneyCaption)
        .Field("settings_GDPRBtn", &UIManager::settings_GDPRBtn)
        .Field("play_restartBtn", &UIManager::play_restartBtn)
        .Field("play_rankText", &UIManager::play_rankText)
        .Field("play_enemyNick", &UIManager::play_enemyNick)
        .Field("play_enemyFlags", &UIManager::play_enemyFlags)
        .Field("play_moneyCaption", &UIManager::play_moneyCaption)
        .Field("play_bossBanner", &UIManager::play_bossBanner)
        .Field("over_rewardedRestartBtn", &UIManager::over_rewardedRestartBtn)
        .Field("over_restartBtn", &UIManager::over_restartBtn)
        .Field("over_centeredRestartBtn", &UIManager::over_centeredRestartBtn)
        .Field("over_centeredRewardedRestartBtn", &UIManager::over_centeredRewardedRestartBtn)
        .Field("btnSwitchSound", &UIManager::btnSwitchSound)
        .Field("cannonPromoShown", &UIManager::cannonPromoShown)
        .Field("over_rerollBtn", &UIManager::over_rerollBtn)
        .Field("settings_privacyPanel", &UIManager::settings_privacyPanel)
        .Field("needPlaqueLevelWin", &UIManager::needPlaqueLevelWin)
        .Op("ShowSettings", &UIManager::ShowSettings)
        .Op("HideSettings", &UIManager::HideSettings)
        .Op("SetSoundSwitch", &UIManager::SetSoundSwitch)
        .Op("OpenPrivacy", &UIManager::OpenPrivacy)
        .Op("ClosePrivacy", &UIManager::ClosePrivacy)
        .Op("onClickExitGameBtn", &UIManager::onClickExitGameBtn)
        .Op("onCancelExitGameBtn", &UIManager::onCancelExitGameBtn)
        .Op("TripleCoinRV", &UIManager::TripleCoinRV)
        .Op("ResetRV", &UIManager::ResetRV)
        .Op("DisplayWinRVButtons", &UIManager::DisplayWinRVButtons);
  }

  // Rank arithmetic on a count of won matches.
  static int RankFloor(int wins);
  // For counts from zero up the result is one of 0, 10, 20 and so on to 310, and the scene's rank
  // icons must carry these numbers as names.
  static int RankBucket(int wins);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void UpdateScoreVisual(int amount);
  // Call it before the match stores the new total: the win caption counts up from the old one, and
  // with the new one already stored there would be no gain to show.
  void UpdateCoinsVisual(int amount);
  void UpdatePlayerNickWidget(int gamesWin);
  // White when there is no match or its colour list is empty.
  Color RankColor(int wins) const;
  void AllowFight();
  // Before the first win it hides the buttons but leaves the upgrade panel as it is.
  void DisallowFight();
  void SetEnemyWidget(const std::string& name, int flag);
  void OnStartFight();
  void OnStartGame();
  // The game-over layer follows two seconds after this call, and the win layer one second after
  // OnWin.
  void OnLose();
  void OnWin();
  void HideCannonPromo();
  // Runs on the match's data event and sets the boss banners and the cannon promo from the win
  // count.
  void OnDataLoaded();

  void ShowSettings();
  void HideSettings();
  void SetSoundSwitch();
  void OpenPrivacy();
  void ClosePrivacy();
  void onClickExitGameBtn();
  void onCancelExitGameBtn();

  void TripleCoinRV();
  // Receives the video's answer; only true grants the extra coins and brings the next button.
  void TripleCoinCallback(bool rvWatched);
  void ResetRV();
  void DisplayWinRVButtons();

  bool enterFlag() const { return enterFlag_; }
  float delayTimeForBackKey() const { return delayTimeForBackKey_; }
  // True while at least one video button is held back.
  bool waitingForVideo() const { return !videoWaits_.empty(); }

 private:
  // A pressed video button shows that it waits and takes no second press until the video's
  // answer, or, when none comes (declined, no video), until VIDEO_WAIT has passed.
  void BeginVideoWait(GameObject* button);
  // True releases all waiting buttons; false releases only those whose time is up.
  void UpdateVideoWaits(bool answered);
  Coroutine WaitAndShowNextWithoutVideo();
  Coroutine WaintAndShowLose();
  // Starts WaitAndShowNextWithoutVideo itself, so the next button appears even if no video is
  // watched.
  Coroutine WaitAndShowWin();
  Coroutine WaitAndShowNext();
};

}  // namespace lancers
