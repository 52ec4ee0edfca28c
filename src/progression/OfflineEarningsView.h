/*
 * Holds the popup's object references and reward numbers, plus a static handle through which other
 * code can reach the current popup. Describe publishes the references and two button actions by
 * name.
 */
#pragma once
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/system/DateTime.h"
#include "platform/ui/Text.h"

namespace lancers {

// The popup that pays the coins earned while the game was closed.
class OfflineEarningsView : public Behaviour {
 public:
  // Empty until some instance has run Awake, so check it before use.
  static inline Ref<OfflineEarningsView> inst;

  Ref<Text> coinsText;
  // Awake hides this object, and does nothing if the reference is unset.
  Ref<GameObject> view;
  Ref<GameObject> coinsParticles;
  Ref<GameObject> bigCoinsParticles;
  Ref<GameObject> btnClaim_x3;
  // This number and the four members after it are not in Describe, so they start from the defaults
  // written here.
  int rewardCoins = 0;
  int earningsLvl = 0;
  int hourlyCoinsPerLevel = 10;
  int maxDailyCoins = 10000;
  DateTime lastTimeOpened = DateTime::MinValue();

  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.Field("coinsText", &OfflineEarningsView::coinsText)
        .Field("view", &OfflineEarningsView::view)
        .Field("coinsParticles", &OfflineEarningsView::coinsParticles)
        .Field("bigCoinsParticles", &OfflineEarningsView::bigCoinsParticles)
        .Field("btnClaim_x3", &OfflineEarningsView::btnClaim_x3)
        .Op("ClaimBtn", &OfflineEarningsView::ClaimBtn)
        .Op("TripleCoinRV", &OfflineEarningsView::TripleCoinRV);
  }

  void Awake() override;
  void CheckGetEarn();
  void ClaimBtn();
  void TripleCoinRV();
  void TripleCoinCallback(bool rvWatched);
  void SaveLastTimeOpened();
};

}  // namespace lancers
