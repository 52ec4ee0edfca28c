#include "fight/EmojiBubble.h"

namespace lancers {

void EmojiBubble::OnEnable() {}

void EmojiBubble::LateUpdate() {}

void EmojiBubble::Win() {}

void EmojiBubble::Lose() {}

}  // namespace lancers
