/*
 * Gives both dialog operations empty bodies, so calling either changes nothing.
 */
#include "screens/ExitPanel.h"

namespace lancers {

void ExitPanel::SureClick() {}

void ExitPanel::CancleClick() {}

}  // namespace lancers
