#pragma once
#include "platform/core/Engine.h"

namespace lancers {

// The exit dialog's buttons: quit, or close the dialog.
class ExitPanel : public Behaviour {
 public:
  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.Op("SureClick", &ExitPanel::SureClick).Op("CancleClick", &ExitPanel::CancleClick);
  }

  void SureClick();
  void CancleClick();
};

}  // namespace lancers
