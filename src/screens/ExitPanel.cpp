#include "screens/ExitPanel.h"

#include "match/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/system/Log.h"

namespace lancers {

// The record is written first so that nothing of this match is lost when the window closes.
void ExitPanel::SureClick() {
  Log::Info("ExitPanel  SureClick quit");
  if (GameController* controller = GameController::inst.get())
    controller->Save(&controller->currEnemy);
  Application::Quit();
}

void ExitPanel::CancleClick() {
  gameObject().SetActive(false);
}

}  // namespace lancers
