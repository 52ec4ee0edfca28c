/*
 * Start finds the scene's Draw and subscribes to its stroke event; each report is recorded and
 * floated as a tip until OnDestroy unsubscribes.
 */
#include "screens/StrokeTips.h"

#include "platform/core/Scene.h"
#include "screens/FloatTipManager.h"

namespace lancers {

void StrokeTips::Start() {
  draw_ = gameObject().scene()->FindObjectOfType<Draw>();
  if (!draw_) return;
  token_ = draw_->onStrokeWithoutPiece.Subscribe([this](float) {
    lastTip_ = shortStrokeTip;
    ++tipsShown_;
    FloatTipManager::Show(shortStrokeTip, tipSeconds);
  });
}

void StrokeTips::OnDestroy() {
  if (draw_ && token_) draw_->onStrokeWithoutPiece.Unsubscribe(token_);
}

}  // namespace lancers
