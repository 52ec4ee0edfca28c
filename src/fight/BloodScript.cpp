/*
 * When an object tagged PlayerSpear enters the trigger, plays the blood and swaps the seated
 * victim for the speared one, skipping unset references.
 */
#include "fight/BloodScript.h"

#include "platform/physics/Collider2D.h"
#include "platform/system/Log.h"

namespace lancers {

void BloodScript::OnTriggerEnter2D(Collider2D& other) {
  if (!other.gameObject().CompareTag("PlayerSpear")) return;
  Log::Info("enemy player speared");
  if (blood) blood->Play();
  if (victimSeated) victimSeated->SetActive(false);
  if (victimSpeared) victimSpeared->SetActive(true);
}

}  // namespace lancers
