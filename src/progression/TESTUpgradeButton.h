#pragma once
#include <optional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/ui/InputField.h"

namespace lancers {

// A test field that sets the Health level from typed text.
class TESTUpgradeButton : public Behaviour {
 public:
  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.template Requires<InputField>().Op("OnValueChanged", &TESTUpgradeButton::OnValueChanged);
  }

  void Awake() override;
  void OnValueChanged(const std::string& value);
  // The Health level typed as plain decimal digits, from 1 to the last level; none otherwise.
  static std::optional<int> LevelOf(const std::string& value);
};

}  // namespace lancers
