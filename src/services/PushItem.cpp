/*
 * Passes one visibility flag to each direct child object.
 */
#include "services/PushItem.h"

#include "platform/core/GameObject.h"

namespace lancers {

void PushItem::SetVisible(bool isShow) {
  for (auto& child : gameObject().children()) child->SetActive(isShow);
}

}  // namespace lancers
