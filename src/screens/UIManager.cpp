/*
 * Turns match events, button presses and video answers into visible layers, captions and button
 * states. Start sets the opening layers and subscribes to the match's data event; later calls such
 * as OnStartFight, OnWin and OnLose swap layers, with coroutines adding the pauses before the end
 * screens. Video buttons go through BeginVideoWait, which parks them in videoWaits_, and
 * UpdateVideoWaits, which releases them on a reward or, polled from Update, after a timeout. Scene
 * references are tested before use, so a scene that lacks an object just skips that step.
 */
#include "screens/UIManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Animator.h"
#include "platform/system/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "services/ABTestManager.h"
#include "services/ADManager.h"
#include "services/AdOverlay.h"
#include "services/GameData.h"
#include "services/MyAD.h"
#include "services/Quorvel.h"
#include "services/SoundOption.h"

namespace lancers {

namespace {

void SetShown(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void SetCaption(const Ref<Text>& label, const std::string& text) {
  if (label) label->text = text;
}

GameObject* Child(GameObject* owner, const std::string& path) {
  if (!owner) return nullptr;
  Transform* child = owner->transform().Find(path);
  return child ? &child->gameObject() : nullptr;
}

// Shows the child at `path` below `owner`, if both exist.
void ShowChild(GameObject* owner, const std::string& path) {
  if (GameObject* child = Child(owner, path)) child->SetActive(true);
}

void SetChildCaption(GameObject* owner, const std::string& path, const std::string& text,
                     Color color) {
  GameObject* child = Child(owner, path);
  Text* label = child ? child->GetComponent<Text>() : nullptr;
  if (!label) return;
  label->text = text;
  label->color = color;
}

// Does nothing if the owner is null or has no Animator.
void FireTrigger(GameObject* owner, const std::string& trigger) {
  if (Animator* animator = owner ? owner->GetComponent<Animator>() : nullptr)
    animator->SetTrigger(trigger);
}

// A simulated ad stays on screen until it rewards or is closed; a video button waits that long.
bool VideoOnScreen() {
  // The overlay's host may live in either scene, so both are searched. The overlay is looked up
  // even when inactive, and showing() alone decides.
  Engine* engine = Engine::Current();
  if (!engine) return false;
  for (Scene* scene : {&engine->persistentScene(), &engine->activeScene()})
    if (GameObject* host = scene->FindByPath(ADManager::kObjectName))
      if (AdOverlay* overlay = host->GetComponentInChildren<AdOverlay>(true))
        if (overlay->showing()) return true;
  return false;
}

}  // namespace

// Integer division drops the last digit: 47 wins give 40, 9 give 0.
int UIManager::RankFloor(int wins) {
  return wins / 10 * 10;
}

// Caps the rank at 310, since the result names an icon object: 309 gives 300, while 310 and 999
// both give 310.
int UIManager::RankBucket(int wins) {
  return wins < 310 ? RankFloor(wins) : 310;
}

// A live manager keeps its place; one from a reloaded scene finds the old one destroyed.
void UIManager::Awake() {
  Single<UIManager>::Claim(*this);
}

// The match is kept in subscribedTo_ because the token belongs to its event; OnDestroy must
// unsubscribe from that same match, not from whichever one is current by then.
void UIManager::Start() {
  MatchContext* match = MatchContext::Get();
  if (match) dataLoadedToken_ = match->DataLoaded().Subscribe([this] { OnDataLoaded(); });
  subscribedTo_ = match;
  // Read before it is set, so enterFlag_ tells whether the flag was already stored when this Start
  // ran.
  enterFlag_ = GameData::GetBool("enterFlag", false);
  GameData::SetBool("enterFlag", true);
  SetShown(OfflineEarnLayer, true);
  SetShown(ExitLayer, false);
  SetShown(GameoverLayer, false);
  SetShown(GameplayLayer, false);
  SetShown(WelcomeLayer, false);
  SetShown(WinLayer, false);
  SetShown(DrawLayer, true);
  SetShown(SettingsLayer, false);
  SetShown(draw_fightBtn, false);
  SetShown(draw_restartBtn, false);
  MyAD::OpenBanner();
  MyAD::ShowHutui();
}

void UIManager::OnDestroy() {
  if (subscribedTo_) subscribedTo_->DataLoaded().Unsubscribe(dataLoadedToken_);
}

void UIManager::Update() {
  // Passing false only lets waits run out; a reward releases them from the video callbacks
  // instead.
  UpdateVideoWaits(false);
  // The timer starts at zero and restarts on each accepted press, so Escape is ignored for the
  // first second and for a second after it last opened the dialog.
  delayTimeForBackKey_ += Time::deltaTime();
  if (Input::GetKeyDown("Escape") && delayTimeForBackKey_ >= DELAY_FOR_BACK_KEY) {
    delayTimeForBackKey_ = 0;
    SetShown(ExitLayer, true);
    MyAD::OpenPlaque(MyAD::Names::Plaque_Exit);
  }
}

void UIManager::UpdateScoreVisual(int amount) {
  SetCaption(scoreText, std::to_string(amount));
}

void UIManager::UpdateCoinsVisual(int amount) {
  if (DrawLayer) SetCaption(draw_moneyCaption, fmt::format("{0}", amount));
  if (GameplayLayer) SetCaption(play_moneyCaption, fmt::format("{0}", amount));
  if (!WinLayer) return;
  // The controller stores the new total after this call, so Coins is still the old one here.
  const MatchContext* match = MatchContext::Get();
  int old = match ? match->Coins() : 0;
  // Only a gain above 10 starts the count-up: from 100, an amount of 110 returns here and 111
  // counts from 100 to 111. The sum is widened so that a total near the int limit cannot overflow.
  if (static_cast<std::int64_t>(old) + 10 >= amount) return;
  winCoinsShown_ = old;
  Tweens::ToInt(
      *this, [this] { return winCoinsShown_; },
      [this](int v) {
        winCoinsShown_ = v;
        SetCaption(win_moneyCaption, std::to_string(v));
      },
      amount, 4);
}

void UIManager::UpdatePlayerNickWidget(int gamesWin) {
  ShowChild(GameplayLayer.get(), fmt::format("PlayerNickWidget/Rank/{0}", RankBucket(gamesWin)));
  SetCaption(play_rankText, std::to_string(gamesWin));
  if (play_rankText) play_rankText->color = RankColor(gamesWin);
}

Color UIManager::RankColor(int wins) const {
  // Forty wins share a colour: 0 to 39 give index 0, 280 to 309 give 7, and 310 or more stay at 7.
  int index = wins < 310 ? wins / 40 : 7;
  const MatchContext* match = MatchContext::Get();
  if (!match) return Color::White();
  const std::vector<Color>& colors = match->RankColors();
  // A scene with a short colour list shows its last colour rather than reading past the end.
  if (colors.empty()) return Color::White();
  // A negative index is raised to 0 before the cast, which would otherwise turn it into a huge
  // size_t.
  return colors[std::min<size_t>(static_cast<size_t>(std::max(index, 0)), colors.size() - 1)];
}

void UIManager::AllowFight() {
  SetShown(draw_fightBtn, true);
  SetShown(draw_restartBtn, true);
  SetShown(upgradePanel, false);
}

// The upgrade tracks start only after the first win; before it their panel would offer
// upgrades priced at nothing.
void UIManager::DisallowFight() {
  SetShown(draw_fightBtn, false);
  SetShown(draw_restartBtn, false);
  const MatchContext* match = MatchContext::Get();
  if (match && match->Record().gamesWin > 0) SetShown(upgradePanel, true);
}

// The opponent's own flag, and none for a boss (flag -1).
void UIManager::SetEnemyWidget(const std::string& name, int flag) {
  SetCaption(play_enemyNick, name);
  for (size_t i = 0; i < play_enemyFlags.size(); ++i)
    SetShown(play_enemyFlags[i], static_cast<int>(i) == flag);
}

void UIManager::OnStartFight() {
  SetShown(DrawLayer, false);
  SetShown(WelcomeLayer, true);
  SetShown(GameplayLayer, true);
  SetShown(play_restartBtn, false);
  // The restart button is held back for 15 seconds. The match may have left the gameplay layer by
  // then, so the layer is checked when the call fires, not when it is set up.
  Tweens::DelayedCall(*this, 15, [this] {
    if (GameplayLayer && GameplayLayer->activeSelf() && play_restartBtn)
      play_restartBtn->SetActive(true);
  });
}

void UIManager::OnStartGame() {
  SetShown(WelcomeLayer, false);
  SetShown(GameplayLayer, true);
}

void UIManager::OnLose() {
  StartCoroutine(WaintAndShowLose());
}

void UIManager::OnWin() {
  // Raised afresh for each win; a rewarded triple-coin video lowers it again.
  needPlaqueLevelWin = true;
  StartCoroutine(WaitAndShowWin());
}

void UIManager::HideCannonPromo() {
  SetShown(draw_cannonPromo, false);
}

void UIManager::OnDataLoaded() {
  const MatchContext* match = MatchContext::Get();
  int w = match ? match->Record().gamesWin : 0;
  Log::Info(fmt::format("OnDataLoaded gamesWin: {0}", w));
  // (w + 1) % 10 == 0, without the overflow of the largest count.
  if (ABTestManager::instance && ABTestManager::instance->bosses && w % 10 == 9) {
    SetShown(draw_bossBanner, true);
    SetShown(play_bossBanner, true);
  }
  // The promo shows from six wins on, at multiples of three: 6, 9 and 12 show it, 5 and 7 hide it.
  if (w < 6 || w % 3 != 0) {
    HideCannonPromo();
  } else {
    SetShown(draw_cannonPromo, true);
    FireTrigger(draw_cannonPromo.get(), "Show");
  }
}

void UIManager::ShowSettings() {
  ADManager::Instance().ShowYS();
  SetShown(SettingsLayer, true);
  if (btnSwitchSound) btnSwitchSound->SetIsOn(SoundOption::Enabled());
}

void UIManager::HideSettings() {
  SetShown(SettingsLayer, false);
}

void UIManager::SetSoundSwitch() {
  if (!btnSwitchSound) return;
  btnSwitchSound->SetIsOn(!btnSwitchSound->isOn());
  // Stored from what the switch shows after the flip, so the option and the switch agree.
  SoundOption::SetEnabled(btnSwitchSound->isOn());
}

void UIManager::OpenPrivacy() {
  Log::Info("UIManager  OpenPrivacy");
  SetShown(settings_privacyPanel, true);
}

void UIManager::ClosePrivacy() {
  SetShown(settings_privacyPanel, false);
}

void UIManager::onClickExitGameBtn() {}

void UIManager::onCancelExitGameBtn() {
  SetShown(ExitLayer, false);
}

void UIManager::TripleCoinRV() {
  // The wait begins before the video is opened, so an answer given during OpenVideo itself already
  // finds a wait to release.
  if (win_RvButtons)
    if (Button* button = win_RvButtons->GetComponentInChildren<Button>())
      BeginVideoWait(&button->gameObject());
  MyAD::OpenVideo(MyAD::Names::Video_LevelWin, *this,
                  [this](bool rvWatched) { TripleCoinCallback(rvWatched); });
}

void UIManager::TripleCoinCallback(bool rvWatched) {
  // Without a reward nothing is granted, and the button is left for Update to release.
  if (!rvWatched) return;
  UpdateVideoWaits(true);
  needPlaqueLevelWin = false;
  if (MatchContext* match = MatchContext::Get()) match->SetExtraCoins(2);
  SetShown(win_tripleCoinParticles, true);
  SetShown(win_RvButtons, false);
  Quorvel::TrackCustomEvent("rvWatched", {{"type", "tripleCoinWin"}});
  // A second timer for the next button, beside the one started with the win screen. Whichever ends
  // first shows it, and the later one changes nothing.
  StartCoroutine(WaitAndShowNext());
}

void UIManager::ResetRV() {
  // Both buttons lead here, so only those visible in the hierarchy are put in the waiting state.
  for (const Ref<GameObject>& button : {btnResetRV, over_rerollBtn})
    if (button && button->activeInHierarchy()) BeginVideoWait(button.get());
  MyAD::OpenVideo(MyAD::Names::Video_Reset, *this, [this](bool rvWatched) {
    if (!rvWatched) return;
    UpdateVideoWaits(true);
    if (MatchContext* match = MatchContext::Get()) match->Restart();
    Quorvel::TrackCustomEvent("rvWatched", {{"type", "reroll"}});
  });
}

void UIManager::DisplayWinRVButtons() {}

void UIManager::BeginVideoWait(GameObject* button) {
  if (!button) return;
  // A button already waiting is left alone; a second entry would save \"...\" as its caption and
  // later restore that instead of the real text.
  for (const VideoWait& wait : videoWaits_)
    if (wait.button.get() == button) return;
  VideoWait wait{button, "", Time::realtimeSinceStartup()};
  if (Text* caption = button->GetComponentInChildren<Text>(true)) {
    wait.caption = caption->text;
    caption->text = kVideoWaitCaption;
  }
  if (Button* control = button->GetComponent<Button>()) control->interactable = false;
  Log::Info("UIManager  waiting for video: " + button->name);
  videoWaits_.push_back(std::move(wait));
}

// With answered true every wait ends at once, whichever button asked. With false a wait ends only
// when no video is on screen and VIDEO_WAIT has passed: a press at 10.0 s is released from 11.5 s
// on, or, if a video runs until 30 s, on the first update after it closes.
void UIManager::UpdateVideoWaits(bool answered) {
  if (videoWaits_.empty()) return;
  float now = Time::realtimeSinceStartup();
  bool onScreen = !answered && VideoOnScreen();
  std::vector<VideoWait> still;
  for (VideoWait& wait : videoWaits_) {
    if (!answered && (onScreen || now - wait.since < VIDEO_WAIT)) {
      still.push_back(std::move(wait));
      continue;
    }
    // A button destroyed while waiting has nothing to restore, so its entry is simply dropped.
    if (!wait.button) continue;
    if (Text* caption = wait.button->GetComponentInChildren<Text>(true))
      caption->text = wait.caption;
    if (Button* control = wait.button->GetComponent<Button>()) control->interactable = true;
    Log::Info(std::string("UIManager  video ") + (answered ? "rewarded: " : "not rewarded: ") +
              wait.button->name);
  }
  videoWaits_ = std::move(still);
}

Coroutine UIManager::WaintAndShowLose() {
  ADManager::Instance().ShowDie();
  co_await WaitSeconds{2};
  SetShown(GameoverLayer, true);
  SetShown(over_centeredRestartBtn, false);
  SetShown(over_centeredRewardedRestartBtn, false);
}

Coroutine UIManager::WaitAndShowWin() {
  const MatchContext* match = MatchContext::Get();
  // Read before the pause, so the whole win screen is built from the count at the moment of the
  // call.
  int w = match ? match->Record().gamesWin : 0;
  co_await WaitSeconds{1};
  SetShown(WinLayer, true);
  SetShown(GameplayLayer, false);
  // The next button waits for the video offer, but never leaves a player without a way on.
  SetShown(win_NextButton, false);
  StartCoroutine(WaitAndShowNextWithoutVideo());
  // Position inside the current ten: 13 wins set the slider to 2.
  if (win_progressBarSlider) win_progressBarSlider->SetValue(static_cast<float>(w % 10 - 1));
  GameObject* rankUp = win_rankUp ? &win_rankUp->gameObject() : nullptr;
  if (rankUp) rankUp->SetActive(false);
  // A multiple of ten is a new rank: at 20 wins the bar pops up, and the rank-up object, given
  // icon and caption 20, appears 0.9 seconds later.
  if (w % 10 == 0) {
    FireTrigger(progressBar.get(), "Popup");
    if (rankUp)
      Tweens::DelayedCall(*this, 0.9f, [this] {
        if (win_rankUp) win_rankUp->gameObject().SetActive(true);
      });
    ShowChild(rankUp, fmt::format("Icon/{0}", RankBucket(w)));
    SetCaption(win_rankText, fmt::format("{0}", RankFloor(w)));
    if (win_rankText) win_rankText->color = RankColor(w);
  }
  // Looked up again, because the pointer taken before the pause may no longer be valid.
  if (MatchContext* match = MatchContext::Get()) match->SetExtraCoins(1);
  // The bar's ends are the current and the next rank: 47 wins label them 40 and 50.
  SetChildCaption(progressBar.get(), "FirstLevel", fmt::format("{0}", RankFloor(w)), RankColor(w));
  // The next rank is counted wide: ten more than the largest count does not fit an int.
  const std::int64_t next = std::int64_t(RankFloor(w)) + 10;
  SetChildCaption(progressBar.get(), "LastLevel", fmt::format("{0}", next),
                  RankColor(w < std::numeric_limits<int>::max() - 10 ? w + 10 : w));
  ShowChild(progressBar.get(), fmt::format("Ranks/Left/{0}", RankBucket(w)));
  // The right icon is capped like RankBucket: 47 wins pick 50, while 300 or more pick 310.
  const std::int64_t right = std::int64_t(w) + 10 < 310 ? next : 310;
  ShowChild(progressBar.get(), fmt::format("Ranks/Right/{0}", right));
}

Coroutine UIManager::WaitAndShowNext() {
  co_await WaitSeconds{1.5f};
  SetShown(win_NextButton, true);
}

Coroutine UIManager::WaitAndShowNextWithoutVideo() {
  co_await WaitSeconds{NEXT_WITHOUT_VIDEO};
  SetShown(win_NextButton, true);
}

}  // namespace lancers
