/*
 * Plays the hit effect when the body struck is tagged EnemyPoint and an effect is assigned.
 */
#include "fight/SpearHit.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collision2D.h"

namespace lancers {

void SpearHit::OnCollisionEnter2D(const Collision2D& collision) {
  GameObject* other = collision.otherBodyObject();
  if (other && other->CompareTag("EnemyPoint") && hit) hit->Play();
}

}  // namespace lancers
