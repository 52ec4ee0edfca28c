#pragma once
#include "platform/core/Engine.h"

namespace lancers {

// The advertising SDK's cross-promotion item. Its look is the objects below it, shown or hidden
// together; the item's own object stays active so the widget that drives it can find it again.
class PushItem : public Behaviour {
 public:
  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.Op("SetVisible", &PushItem::SetVisible);
  }

  void SetVisible(bool isShow);
};

}  // namespace lancers
