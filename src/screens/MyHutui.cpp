/*
 * Both methods leave the object unchanged, and the visibility argument is ignored.
 */
#include "screens/MyHutui.h"

namespace lancers {

void MyHutui::Awake() {}

void MyHutui::SetVisible(bool isShow) {
  (void)isShow;
}

}  // namespace lancers
