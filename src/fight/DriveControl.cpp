#include "fight/DriveControl.h"

namespace lancers {

void DriveControl::Update() {}

}  // namespace lancers
