#pragma once
#include <string>

#include "platform/core/Engine.h"

namespace lancers {

class Text;

// The simulated ad of `--ads interactive`: a screen-wide canvas over every other one, with the
// placement, a countdown of real time and a "Close" button. When the countdown ends the host
// reports the reward ("RewardCallBack" to "ShowADManager", delivered next frame) and the ad
// goes away; "Close" before that ends it without a reward. Real time, because the game may
// have its clock stopped while an ad is up.
class AdOverlay : public Behaviour {
 public:
  static constexpr const char* kObjectName = "AdOverlay";
  static constexpr int kSortingOrder = 30000;

  float countdown = 3;  // seconds of real time until the reward

  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.Field("countdown", &AdOverlay::countdown).Op("Close", &AdOverlay::Close);
  }

  // Builds the overlay's widgets below `parent`, hidden; returns its AdOverlay.
  static AdOverlay& Build(GameObject& parent);

  // Shows the ad of `placement`; a second request while one is up keeps the one that is up.
  void Show(const std::string& placement);
  // Ends the ad without a reward.
  void Close();
  bool showing() const;
  // Whole seconds left, as the caption shows them.
  int secondsLeft() const;
  const std::string& caption() const;

  void Update() override;

 private:
  void Hide();
  void RefreshCaption();

  std::string placement_;
  double shownAt_ = 0;
  bool showing_ = false;
  Ref<Text> caption_;
};

}  // namespace lancers
