#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Coroutine.h"
#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "platform/render/ParticleSystem.h"
#include "progression/UpgradeButton.h"
#include "services/MatchContext.h"

namespace lancers {

// The four upgrade tracks (Ink, Speed, Health, Offline): levels, price tables, purchases and the
// tuning that turns levels and wins into hit points.
class UpgradeManager : public Behaviour {
 public:
  static constexpr int kPriceCount = 10000;
  // The table has an entry for each level up to this one; a track there has no further purchase.
  static constexpr int kMaxLevel = kPriceCount;
  static constexpr const char* kNoCoinsTip = "金币不足";
  // Where the floating coin tip goes (the screens' tip manager); tests listen here instead.
  static std::function<void(const std::string& text, float seconds)> showTip;

  Ref<UpgradeButton> btnInk;
  Ref<UpgradeButton> btnSpeed;
  Ref<UpgradeButton> btnHealth;
  Ref<UpgradeButton> btnOffline;
  Ref<ParticleSystem> upgradePS;
  int lvlInk = 1;
  int lvlSpeed = 1;
  int lvlHealth = 1;
  int lvlOffline = 1;
  // Raised when a bought level has been applied (the sound manager plays "upgrade").
  static inline Event<> onUpgraded;

 private:
  std::vector<int> pricesInk_ = std::vector<int>(kPriceCount, 0);
  std::vector<int> pricesSpeed_ = std::vector<int>(kPriceCount, 0);
  std::vector<int> pricesHealth_ = std::vector<int>(kPriceCount, 0);
  std::vector<int> pricesOffline_ = std::vector<int>(kPriceCount, 0);

 public:
  int hpMultiplicator = 25;                // the % of hp the enemy gains every 5 level
  int playerHpMultiplicator = 5;           // the % of hp the player gains every 'health' level
  int hpReductionMultiplicator = 10;       // the % of hp the enemy loses every 'power' level
  int playerHpReductionMultiplicator = 5;  // the % of hp the player loses every 5 level

  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.Field("btnInk", &UpgradeManager::btnInk)
        .Field("btnSpeed", &UpgradeManager::btnSpeed)
        .Field("btnHealth", &UpgradeManager::btnHealth)
        .Field("btnOffline", &UpgradeManager::btnOffline)
        .Field("upgradePS", &UpgradeManager::upgradePS)
        .Field("lvlInk", &UpgradeManager::lvlInk)
        .Field("lvlSpeed", &UpgradeManager::lvlSpeed)
        .Field("lvlHealth", &UpgradeManager::lvlHealth)
        .Field("lvlOffline", &UpgradeManager::lvlOffline)
        .Field("hpMultiplicator", &UpgradeManager::hpMultiplicator)
        .Field("playerHpMultiplicator", &UpgradeManager::playerHpMultiplicator)
        .Field("hpReductionMultiplicator", &UpgradeManager::hpReductionMultiplicator)
        .Field("playerHpReductionMultiplicator", &UpgradeManager::playerHpReductionMultiplicator)
        .Op("UpgradeInk", &UpgradeManager::UpgradeInk)
        .Op("UpgradeSpeed", &UpgradeManager::UpgradeSpeed)
        .Op("UpgradeHealth", &UpgradeManager::UpgradeHealth)
        .Op("UpgradeOffline", &UpgradeManager::UpgradeOffline)
        .Op("UpdateData", &UpgradeManager::UpdateData);
  }

  void Init();
  // Takes the four levels of the stored record; the controller calls it as soon as it has read it.
  void LoadLevels(const MatchRecord& record);
  void UpdateData();
  void UpgradeInk();
  void UpgradeSpeed();
  void UpgradeHealth();
  void UpgradeOffline();
  void BeforeUpgrade();
  void AfterUpgrade(bool dontPlayAnim);

  const std::vector<int>& pricesInk() const { return pricesInk_; }
  const std::vector<int>& pricesSpeed() const { return pricesSpeed_; }
  const std::vector<int>& pricesHealth() const { return pricesHealth_; }
  const std::vector<int>& pricesOffline() const { return pricesOffline_; }
  bool initialised() const { return initialised_; }

  // The table rule of each track, entry i being the price of the purchase at level i + 1.
  static int InkPrice(int entry);
  static int StepPrice(int entry);

 private:
  enum class Track { Ink, Speed, Health, Offline };
  static constexpr Track kTracks[] = {Track::Ink, Track::Speed, Track::Health, Track::Offline};

  int& LevelOf(Track track);
  const std::vector<int>& PricesOf(Track track) const;
  UpgradeButton* ButtonOf(Track track) const;
  // The price of the next level; only asked below kMaxLevel.
  int NextPrice(Track track);
  void Purchase(Track track);
  void PlayFeedback(Track track);
  void SpeedFeedback();
  void HealthFeedback();
  void InkFeedback();
  void SetButtonsInteractable(bool interactable);
  Coroutine RefreshButtons();

  bool initialised_ = false;
};

}  // namespace lancers
