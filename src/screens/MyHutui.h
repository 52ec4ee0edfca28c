#pragma once
#include "platform/core/Engine.h"

namespace lancers {

// Holds the cross-promotion item below it and shows or hides it for the ad facade.
class MyHutui : public Behaviour {
 public:
  // What a press of the item says in a build that never goes online.
  static constexpr const char* kOfflineTip = "No other games: this build is offline";

  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.Op("SetVisible", &MyHutui::SetVisible).Op("OnItemClick", &MyHutui::OnItemClick);
  }

  void Awake() override;
  void SetVisible(bool isShow);
  // The item's button: there is no catalogue to open offline, so it says so.
  void OnItemClick();
};

}  // namespace lancers
