#include "screens/ExitPanel.h"

#include "platform/core/GameObject.h"
#include "platform/system/Log.h"
#include "services/MatchContext.h"

namespace lancers {

// The record is written first so that nothing of this match is lost when the window closes.
void ExitPanel::SureClick() {
  Log::Info("ExitPanel  SureClick quit");
  if (MatchContext* match = MatchContext::Get()) match->SaveRecordWithPairing();
  Application::Quit();
}

void ExitPanel::CancleClick() {
  gameObject().SetActive(false);
}

}  // namespace lancers
