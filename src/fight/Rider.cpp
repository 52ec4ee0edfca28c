#include "fight/Rider.h"

#include "platform/core/ObjectLookup.h"

namespace lancers {

void Rider::Start() {
  seat_ = GetComponent<Piece>();
  multiCamera = FindObjectOfType<MultipleTargetCamera>();
}

void Rider::Update() {}

void Rider::OnCollisionEnter2D(const Collision2D& collision) {
  (void)collision;
}

}  // namespace lancers
