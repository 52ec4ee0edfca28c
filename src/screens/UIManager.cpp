#include "screens/UIManager.h"

#include <fmt/format.h>

#include "match/AudioManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/tween/Tweens.h"

namespace lancers {

namespace {

void SetShown(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void SetCaption(const Ref<Text>& label, const std::string& text) {
  if (label) label->text = text;
}

// Shows the child at `path` below `owner`, if both exist.
void ShowChild(GameObject* owner, const std::string& path) {
  if (!owner) return;
  if (Transform* child = owner->transform().Find(path)) child->gameObject().SetActive(true);
}

}  // namespace

int UIManager::RankFloor(int wins) {
  return wins / 10 * 10;
}

int UIManager::RankBucket(int wins) {
  return wins < 310 ? RankFloor(wins) : 310;
}

// A live manager keeps its place; one from a reloaded scene finds the old one destroyed.
void UIManager::Awake() {
  if (instance && instance.get() != this) {
    Destroy(&gameObject());
    return;
  }
  instance = this;
}

void UIManager::Start() {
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
}

void UIManager::Update() {
  delayTimeForBackKey_ += Time::deltaTime();
  if (Input::GetKeyDown("Escape") && delayTimeForBackKey_ >= DELAY_FOR_BACK_KEY) {
    delayTimeForBackKey_ = 0;
    SetShown(ExitLayer, true);
  }
}

void UIManager::UpdateScoreVisual(int amount) {
  SetCaption(scoreText, std::to_string(amount));
}

void UIManager::UpdateCoinsVisual(int amount) {
  if (DrawLayer) SetCaption(draw_moneyCaption, fmt::format("{0}", amount));
  if (GameplayLayer) SetCaption(play_moneyCaption, fmt::format("{0}", amount));
}

void UIManager::UpdatePlayerNickWidget(int gamesWin) {
  ShowChild(GameplayLayer.get(), fmt::format("PlayerNickWidget/Rank/{0}", RankBucket(gamesWin)));
  SetCaption(play_rankText, std::to_string(gamesWin));
  if (play_rankText) play_rankText->color = RankColor(gamesWin);
}

Color UIManager::RankColor(int wins) const {
  (void)wins;
  return Color::White();
}

void UIManager::AllowFight() {
  SetShown(draw_fightBtn, true);
  SetShown(draw_restartBtn, true);
  SetShown(upgradePanel, false);
}

void UIManager::DisallowFight() {
  SetShown(draw_fightBtn, false);
  SetShown(draw_restartBtn, false);
  SetShown(upgradePanel, true);
}

void UIManager::SetEnemyWidget(const std::string& name, int flag) {
  (void)flag;
  SetCaption(play_enemyNick, name);
  for (const Ref<GameObject>& f : play_enemyFlags) SetShown(f, false);
}

void UIManager::OnStartFight() {
  SetShown(DrawLayer, false);
  SetShown(WelcomeLayer, true);
  SetShown(GameplayLayer, true);
  SetShown(play_restartBtn, false);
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
  needPlaqueLevelWin = true;
  StartCoroutine(WaitAndShowWin());
}

void UIManager::HideCannonPromo() {
  SetShown(draw_cannonPromo, false);
}

void UIManager::OnDataLoaded() {}

void UIManager::ShowSettings() {
  SetShown(SettingsLayer, true);
  if (btnSwitchSound) btnSwitchSound->SetIsOn(AudioManager::soundEnable());
}

void UIManager::HideSettings() {
  SetShown(SettingsLayer, false);
}

void UIManager::SetSoundSwitch() {
  if (!btnSwitchSound) return;
  btnSwitchSound->SetIsOn(!btnSwitchSound->isOn());
  AudioManager::SetSoundEnable(btnSwitchSound->isOn());
}

void UIManager::OpenPrivacy() {}

void UIManager::onClickExitGameBtn() {}

void UIManager::onCancelExitGameBtn() {
  SetShown(ExitLayer, false);
}

void UIManager::TripleCoinRV() {}

void UIManager::TripleCoinCallback(bool rvWatched) {
  (void)rvWatched;
}

void UIManager::ResetRV() {}

void UIManager::DisplayWinRVButtons() {}

Coroutine UIManager::WaintAndShowLose() {
  co_await WaitSeconds{2};
  SetShown(GameoverLayer, true);
  SetShown(over_centeredRestartBtn, false);
  SetShown(over_centeredRewardedRestartBtn, false);
}

Coroutine UIManager::WaitAndShowWin() {
  co_await WaitSeconds{1};
  SetShown(WinLayer, true);
  SetShown(GameplayLayer, false);
}

Coroutine UIManager::WaitAndShowNext() {
  co_await WaitSeconds{1.5f};
  SetShown(win_NextButton, true);
}

}  // namespace lancers
