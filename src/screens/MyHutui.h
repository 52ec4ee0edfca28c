#pragma once
#include "platform/core/Engine.h"

namespace lancers {

// Holds the cross-promotion item below it and shows or hides it for the ad facade.
class MyHutui : public Behaviour {
 public:
  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.Op("SetVisible", &MyHutui::SetVisible);
  }

  void Awake() override;
  void SetVisible(bool isShow);
};

}  // namespace lancers
