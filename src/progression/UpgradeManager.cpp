/*
 * Sells upgrade levels for coins and keeps the levels, price tables and buttons of the tracks in
 * step. Init fills the tables, loads the stored levels and starts a periodic repaint; until then
 * Purchase does nothing. A press ends up in Purchase, which may first offer a video that grants
 * the price, then raises the level, takes the coins, plays the track's feedback and finishes in
 * AfterUpgrade. Some feedback fires later by timer, so those callbacks test their references
 * again.
 */
#include "progression/UpgradeManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "drawing/Cart.h"
#include "drawing/Draw.h"
#include "drawing/Piece.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/system/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SliderTweens.h"
#include "screens/FloatTipManager.h"
#include "screens/UIManager.h"
#include "services/ADManager.h"
#include "services/MyAD.h"
#include "services/Quorvel.h"

namespace lancers {

namespace {

// Entry 11 costs 976,562,480, which still fits an int; the next power, 20 * 5^12 = 4,882,812,500,
// would not.
constexpr int kInkDoublingEntries = 12;  // entries 0..11 follow the power of 5

// Indexed by the numeric value of Track with no range check, so the order must match that enum.
// The same holds for PlacementOf.
const char* EventOf(int track) {
  static const char* const events[] = {"upgrade_ink", "upgrade_speed", "upgrade_health",
                                       "upgrade_offline"};
  return events[track];
}

const char* PlacementOf(int track) {
  static const char* const placements[] = {
      MyAD::Names::Video_InkUpgrade, MyAD::Names::Video_PowerUpgrade,
      MyAD::Names::Video_HealthUpgrade, MyAD::Names::Video_OfflineCoinUpgrade};
  return placements[track];
}

// A punch as every purchase plays it: vibrato 10, elasticity 1, on real time.
void Punch(Transform& target, Vector3 by, float seconds) {
  Tweens::PunchScale(target, by, seconds, 10, 1).SetUpdate(true);
}

}  // namespace

std::function<void(const std::string&, float)> UpgradeManager::showTip = &FloatTipManager::Show;

// Entries 0, 1 and 2 cost 20, 100 and 500. From entry 12 on the price is the largest int.
int UpgradeManager::InkPrice(int entry) {
  if (entry >= kInkDoublingEntries) return std::numeric_limits<int>::max();
  std::int64_t power = 1;
  for (int i = 0; i < entry; ++i) power *= 5;
  // The power goes through single precision: exact up to 5^10, 5^11 becomes 48828124.
  const float rounded = static_cast<float>(power);
  return static_cast<int>(20 * static_cast<std::int64_t>(rounded));
}

// Linear: entry 0 costs 20, entry 1 costs 40, and the last entry, 9999, costs 200,000.
int UpgradeManager::StepPrice(int entry) {
  return 20 * (entry + 1);
}

void UpgradeManager::Init() {
  for (int i = 0; i < kPriceCount; ++i) {
    pricesInk_[i] = InkPrice(i);
    pricesSpeed_[i] = StepPrice(i);
    pricesHealth_[i] = StepPrice(i);
    pricesOffline_[i] = StepPrice(i);
  }
  // Loaded before the repaint below, so the first captions show the stored levels.
  if (const MatchContext* match = MatchContext::Get()) LoadLevels(match->Record());
  initialised_ = true;
  UpdateData();
  StartCoroutine(RefreshButtons());
}

void UpgradeManager::LoadLevels(const MatchRecord& record) {
  lvlInk = record.lvlInk;
  lvlSpeed = record.lvlSpeed;
  lvlHealth = record.lvlHealth;
  lvlOffline = record.lvlOffline;
}

// The balance also changes by coin pick-ups and rewards, which do not refresh the panel.
Coroutine UpgradeManager::RefreshButtons() {
  for (;;) {
    // Real time, so the repaint goes on while game time is stopped. The wait comes first because
    // Init has just painted the buttons.
    co_await WaitSecondsRealtime{10};
    UpdateData();
  }
}

// Returns a reference because Purchase raises the level through it.
int& UpgradeManager::LevelOf(Track track) {
  switch (track) {
    case Track::Ink:
      return lvlInk;
    case Track::Speed:
      return lvlSpeed;
    case Track::Health:
      return lvlHealth;
    case Track::Offline:
      break;
  }
  return lvlOffline;
}

const std::vector<int>& UpgradeManager::PricesOf(Track track) const {
  switch (track) {
    case Track::Ink:
      return pricesInk_;
    case Track::Speed:
      return pricesSpeed_;
    case Track::Health:
      return pricesHealth_;
    case Track::Offline:
      break;
  }
  return pricesOffline_;
}

UpgradeButton* UpgradeManager::ButtonOf(Track track) const {
  switch (track) {
    case Track::Ink:
      return btnInk.get();
    case Track::Speed:
      return btnSpeed.get();
    case Track::Health:
      return btnHealth.get();
    case Track::Offline:
      break;
  }
  return btnOffline.get();
}

// Level 3 reads entry 2, the price of going from 3 to 4: 60 on the Speed track.
int UpgradeManager::NextPrice(Track track) {
  // A level below the first (a hand-edited store) is priced as the first.
  const int entry = std::clamp(LevelOf(track), 1, kMaxLevel) - 1;
  return PricesOf(track)[entry];
}

void UpgradeManager::UpdateData() {
  for (Track track : kTracks) {
    UpgradeButton* button = ButtonOf(track);
    if (!button) continue;
    const int level = LevelOf(track);
    if (level >= kMaxLevel)
      button->ShowMax(level);
    else
      button->UpdateData(level, NextPrice(track));
  }
}

void UpgradeManager::UpgradeInk() {
  Purchase(Track::Ink);
}

void UpgradeManager::UpgradeSpeed() {
  Purchase(Track::Speed);
}

void UpgradeManager::UpgradeHealth() {
  Purchase(Track::Health);
}

void UpgradeManager::UpgradeOffline() {
  Purchase(Track::Offline);
}

// A press without enough coins goes one of two ways, by what the button last showed. If it was
// already marked as too dear, the tip appears. If it was painted as affordable and the balance has
// dropped since, say from 60 to 50 against a price of 60, the video is offered instead.
void UpgradeManager::Purchase(Track track) {
  MatchContext* game = MatchContext::Get();
  // Before the first win the tables are empty: nothing is for sale yet. At the last level there
  // is no further entry to buy.
  if (!game || !initialised_ || LevelOf(track) >= kMaxLevel) return;
  // Runs before the balance is checked, so a press that ends in the tip or the video reaches it
  // too.
  ADManager::Instance().ShowYS();
  const int price = NextPrice(track);
  if (game->Coins() < price) {
    UpgradeButton* button = ButtonOf(track);
    if (!button || button->isNeedCoin) {
      if (showTip) showTip(kNoCoinsTip, 1);
      UpdateData();
      return;
    }
    MyAD::ReadyThenOpenVideo(
        PlacementOf(static_cast<int>(track)), *this,
        [this, track, price](bool watched) {
          // Looked up again, since the callback runs later and the match may have changed by then.
          MatchContext* game = MatchContext::Get();
          if (!watched || !game) {
            // The repaint marks the button as too dear if coins are still short, so the next press
            // gives the tip, not another video.
            UpdateData();
            if (track == Track::Speed) Log::Info("video not complete");
            return;
          }
          // Grants the full price, not just the shortfall, then buys by the normal path. With 50
          // coins and a price of 60 the balance goes to 110 and back to 50, so the video pays for
          // the whole level.
          game->AddCoins(price);
          Purchase(track);
          if (track == Track::Speed) Log::Info("upgrade speed after RV");
        },
        nullptr);
    return;
  }
  // Disables the buttons until AfterUpgrade enables them again; an early return added between the
  // two would leave them dead.
  BeforeUpgrade();
  // The level first: the coin change saves the record, which then holds the whole purchase, so
  // a process killed between the two saves of a purchase never keeps the coins' loss alone.
  LevelOf(track) += 1;
  game->Coins(game->Coins() - price);
  PlayFeedback(track);
  Quorvel::TrackCustomEvent(EventOf(static_cast<int>(track)));
  AfterUpgrade(false);
}

void UpgradeManager::PlayFeedback(Track track) {
  switch (track) {
    case Track::Ink:
      InkFeedback();
      break;
    case Track::Speed:
      SpeedFeedback();
      break;
    case Track::Health:
      HealthFeedback();
      break;
    // This track has no feedback of its own; AfterUpgrade still plays the shared effects.
    case Track::Offline:
      break;
  }
}

namespace {
Cart* PlayerCart() {
  const MatchContext* match = MatchContext::Get();
  return match ? match->PlayerCart() : nullptr;
}
}  // namespace

void UpgradeManager::SpeedFeedback() {
  Log::Info(fmt::format("speed upgraded to lvl {0}", lvlSpeed));
  Cart* cart = PlayerCart();
  if (!cart) return;
  // One wheel after the other, a quarter second apart.
  for (size_t k = 0; k < cart->wheels.size(); ++k) {
    Ref<Piece> wheel = cart->wheels[k];
    // The wheel is captured as a Ref and tested when the timer fires, because it may be gone by
    // then. Delays run 0.25 s, 0.5 s, 0.75 s and so on.
    Tweens::DelayedCall(*this, static_cast<float>(k + 1) * 0.25f, [wheel] {
      if (!wheel) return;
      Punch(wheel->transform(), {0.25f, 0.25f, 0.25f}, 0.5f);
      for (ParticleSystem* smoke : wheel->gameObject().GetComponentsInChildren<ParticleSystem>())
        if (smoke->gameObject().name == "SmokeWheels") smoke->Play();
    });
  }
}

void UpgradeManager::HealthFeedback() {
  Cart* cart = PlayerCart();
  if (!cart) return;
  Ref<Piece> seat = cart->seat;
  Tweens::DelayedCall(*this, 0.25f, [seat] {
    if (seat) Punch(seat->transform(), {0.25f, 0.25f, 0.25f}, 0.5f);
  });
}

// The current drawing gets the step at once; the gauge shows it growing from the old ink.
void UpgradeManager::InkFeedback() {
  const MatchContext* match = MatchContext::Get();
  Draw* draw = match ? match->DrawSystem() : nullptr;
  if (!draw) return;
  Slider* gauge = draw->inkPot.get();
  if (gauge) {
    Punch(gauge->transform(), {0.2f, 0.2f, 0}, 0.4f);
    // The maximum grows before the ink does, to make room for it: a full gauge of 10 with a step
    // of 2 gets a maximum of 12.
    gauge->SetMaxValue(gauge->maxValue() + draw->inkStep);
  }
  const float newInk = draw->Ink() + draw->inkStep;
  draw->SetInk(newInk);
  if (!gauge) return;
  // Winds the gauge back by one step after SetInk so that the tween has a distance to cover; the
  // ink itself already holds the new amount.
  gauge->SetValue(gauge->value() - draw->inkStep);
  Tweens::SliderValue(*gauge, newInk, 1).SetEase(Ease::InQuad).SetUpdate(true);
}

void UpgradeManager::SetButtonsInteractable(bool interactable) {
  for (const Ref<UpgradeButton>* button : {&btnSpeed, &btnHealth, &btnOffline, &btnInk})
    if (*button)
      if (Button* control = (*button)->GetComponent<Button>()) control->interactable = interactable;
}

void UpgradeManager::BeforeUpgrade() {
  SetButtonsInteractable(false);
}

// Passing true skips the onUpgraded event, the particles and the blink of the button row. The
// repaint, the save and the re-enabling of the buttons happen either way.
void UpgradeManager::AfterUpgrade(bool dontPlayAnim) {
  UpdateData();
  if (MatchContext* match = MatchContext::Get()) match->SaveRecord();
  if (!dontPlayAnim) {
    onUpgraded.Raise();
    if (upgradePS) upgradePS->Play();
    // The row is found through the speed button's parent, so without that button nothing blinks.
    // It is hidden at once and shown again a second later, if it still exists.
    Transform* row = btnSpeed ? btnSpeed->transform().parent() : nullptr;
    if (row) {
      Ref<GameObject> shown = &row->gameObject();
      shown->SetActive(false);
      Tweens::DelayedCall(*this, 1, [shown] {
        if (shown) shown->SetActive(true);
      });
    }
  }
  if (UIManager::instance) UIManager::instance->HideCannonPromo();
  SetButtonsInteractable(true);
}

}  // namespace lancers
