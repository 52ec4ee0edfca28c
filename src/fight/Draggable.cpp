#include "fight/Draggable.h"

namespace lancers {

void Draggable::Start() {
  rb_ = GetComponent<Rigidbody2D>();
}

void Draggable::Update() {}

}  // namespace lancers
