/*
 * Paints an upgrade button from the level and price handed to it, and notes in isNeedCoin whether
 * the balance falls short. UpdateData and ShowMax set the same parts, so either can follow the
 * other without leftovers.
 */
#include "progression/UpgradeButton.h"

#include <fmt/format.h>

#include "platform/core/GameObject.h"
#include "services/MatchContext.h"

namespace lancers {

std::string UpgradeButton::AdNameOf(Types type) {
  switch (type) {
    case Types::Ink:
      return "dj_mfzs";
    case Types::Speed:
      return "box_mfzs";
    case Types::Health:
      return "buff_mfzs";
    case Types::Offline:
      return "gold_mfzs";
    case Types::None:
      break;
  }
  return "";
}

void UpgradeButton::Awake() {
  // Taken from theType once; changing theType later does not change the name.
  adName_ = AdNameOf(theType);
}

namespace {
template <class C>
void SetShown(const Ref<C>& part, bool shown) {
  if (part) part->gameObject().SetActive(shown);
}
}  // namespace

void UpgradeButton::UpdateData(int lvl, int price) {
  if (levelCaption) levelCaption->text = fmt::format("LVL {0}", lvl);
  isNeedCoin = false;
  if (priceCaption) priceCaption->text = fmt::format("${0}", price);
  const MatchContext* match = MatchContext::Get();
  // Without a match the balance counts as zero. A balance equal to the price is enough: 40 coins
  // cover a price of 40, 39 do not.
  const int coins = match ? match->Coins() : 0;
  const bool tooDear = coins < price;
  SetShown(inactiveBG, tooDear);
  SetShown(rewardedBG, false);
  SetShown(priceCaption, true);
  if (tooDear) isNeedCoin = true;
}

void UpgradeButton::ShowMax(int lvl) {
  if (levelCaption) levelCaption->text = fmt::format("LVL {0}", lvl);
  if (priceCaption) priceCaption->text = "MAX";
  SetShown(inactiveBG, false);
  SetShown(rewardedBG, false);
  SetShown(priceCaption, true);
  isNeedCoin = true;
}

}  // namespace lancers
