#include "screens/MyHutui.h"

#include "platform/core/GameObject.h"
#include "platform/system/Log.h"
#include "screens/FloatTipManager.h"
#include "services/PushItem.h"

namespace lancers {

// Hidden until the screen controller's set-up asks the ad facade to show it.
void MyHutui::Awake() {
  SetVisible(false);
}

void MyHutui::SetVisible(bool isShow) {
  Log::Info(std::string("MyHutui  SetVisible ") + (isShow ? "True" : "False"));
  if (PushItem* item = GetComponentInChildren<PushItem>()) item->SetVisible(isShow);
}

void MyHutui::OnItemClick() {
  Log::Info("MyHutui  OnItemClick offline");
  FloatTipManager::Show(kOfflineTip, 2);
}

}  // namespace lancers
