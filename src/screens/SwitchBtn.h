#pragma once
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace lancers {

// A two-state switch made of an "on" and an "off" object; the state is their visibility.
class SwitchBtn : public Behaviour {
 public:
  bool defaultOn = false;  // scene value the switch does not consult
  Ref<GameObject> objOn;
  Ref<GameObject> objOff;

  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.Field("defaultOn", &SwitchBtn::defaultOn)
        .Field("objOn", &SwitchBtn::objOn)
        .Field("objOff", &SwitchBtn::objOff);
  }

  void Awake() override;
  bool isOn() const;
  void SetIsOn(bool value);
};

}  // namespace lancers
