#include "screens/FloatTipManager.h"

#include "platform/core/ObjectCloner.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"

namespace lancers {

void FloatTipManager::Show(const std::string& msg, float staySeconds) {
  if (FloatTipManager* tips = Single<FloatTipManager>::Get()) tips->showTip(msg, staySeconds);
}

// A later manager replaces an earlier one.
void FloatTipManager::Awake() {
  Single<FloatTipManager>::Take(*this);
}

// Each tip owns its own delay and rise, so several can be on screen at once; the delay counts
// real time so a tip also leaves while the game is paused.
void FloatTipManager::showTip(const std::string& msg, float staySeconds) {
  if (!prefabTip) return;
  GameObject* tip = Instantiate(*prefabTip, &transform());
  if (!tip) return;
  if (Text* label = tip->GetComponent<Text>()) label->text = msg;
  tip->SetActive(true);
  Ref<GameObject> held = tip;
  Tweens::DelayedCall(*tip, staySeconds, [held] {
    if (!held) return;
    Transform& t = held->transform();
    Tweens::MoveY(t, t.position().y + 100, 1).OnComplete([held] {
      if (held) Destroy(held.get());
    });
  });
}

}  // namespace lancers
