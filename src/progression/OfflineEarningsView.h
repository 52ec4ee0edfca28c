#pragma once
#include <optional>
#include <string>

#include "platform/core/Coroutine.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Single.h"
#include "platform/system/DateTime.h"
#include "platform/system/TimeSpan.h"
#include "platform/ui/Text.h"

namespace lancers {

// The popup that pays the coins earned while the game was closed.
class OfflineEarningsView : public Behaviour {
 public:
  static inline Ref<OfflineEarningsView>& inst = Single<OfflineEarningsView>::slot;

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

  static constexpr const char* kLastTimeKey = "lastTimeOpened";
  // The stored text as a moment: the signed decimal text of a saved date-time word, nothing
  // else (no spaces, no sign of "+"), decoding to a time within the clock's range.
  static std::optional<DateTime> ReadStoredTime(const std::string& text);
  // Coins earned at `level` over `elapsed`, 5 per level and whole half hour, capped at two days'
  // worth; none below half an hour or a level of 1. Saturates at the largest balance.
  static int RewardFor(int level, TimeSpan elapsed, int hourlyCoinsPerLevel = 10);

 private:
  void checkGetEarn();
  Coroutine saveLastTime();
};

}  // namespace lancers
