/*
 * Declares the button that shows a track's level and price, together with the name table for its
 * track enum. UpgradeManager drives it through UpdateData and ShowMax, and reads isNeedCoin back
 * when a press can't be paid for.
 */
#pragma once
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/FieldCodec.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace lancers {

// One upgrade track's button: its level, its price and whether the price is affordable.
class UpgradeButton : public Behaviour {
 public:
  // Ink is 1 here but 0 in UpgradeManager's own Track enum, so a cast between the two would pick
  // the wrong track.
  enum class Types { None = 0, Ink = 1, Speed = 2, Health = 3, Offline = 4 };

  Ref<Text> levelCaption;
  Ref<Text> priceCaption;
  Ref<Image> inactiveBG;
  Ref<Image> rewardedBG;
  Ref<Slider> levelSlider;
  Types theType = Types::None;

 private:
  // Empty until Awake has run.
  std::string adName_;

 public:
  // True when the last repaint found too few coins, or the last level. On a press without enough
  // coins, true leads to the tip and false to the video offer. It starts true, so a button not yet
  // painted never offers a video.
  bool isNeedCoin = true;

  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.template Requires<Button>()
        .Field("levelCaption", &UpgradeButton::levelCaption)
        .Field("priceCaption", &UpgradeButton::priceCaption)
        .Field("inactiveBG", &UpgradeButton::inactiveBG)
        .Field("rewardedBG", &UpgradeButton::rewardedBG)
        .Field("levelSlider", &UpgradeButton::levelSlider)
        .Field("theType", &UpgradeButton::theType)
        .Field("isNeedCoin", &UpgradeButton::isNeedCoin);
  }

  void Awake() override;
  void UpdateData(int lvl, int price);
  // The last level: no price, no overlay, and a press buys nothing.
  void ShowMax(int lvl);

  const std::string& adName() const { return adName_; }
  // The video placement of a track ("" for None).
  static std::string AdNameOf(Types type);
};

// The unnamed pointer is never read; its type alone selects this overload. The table is built on
// the first call and lives until the program ends, so the returned reference stays valid.
inline const EnumTable<UpgradeButton::Types>& DescribeEnum(UpgradeButton::Types*) {
  static const EnumTable<UpgradeButton::Types> table{{"None", UpgradeButton::Types::None},
                                                     {"Ink", UpgradeButton::Types::Ink},
                                                     {"Speed", UpgradeButton::Types::Speed},
                                                     {"Health", UpgradeButton::Types::Health},
                                                     {"Offline", UpgradeButton::Types::Offline}};
  return table;
}

}  // namespace lancers
