/*
 * Shows a random win or lose emoji on the paired enemy's seat. Enabling the bubble picks the set
 * from the match state; in other states the sprite and parent stay as they are.
 */
#include "fight/EmojiBubble.h"

#include "drawing/Cart.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/system/Rand.h"
#include "services/MatchContext.h"

namespace lancers {

void EmojiBubble::OnEnable() {
  const MatchContext* match = MatchContext::Get();
  if (!match) return;
  if (match->CurrentState() == MatchState::win)
    Win();
  else if (match->CurrentState() == MatchState::gameover)
    Lose();
}

void EmojiBubble::LateUpdate() {
  // The identity rotation is restored after the frame's updates, so the bubble stays upright while
  // the seat it hangs on tips over.
  transform().SetRotation(Quaternion{1, 0, 0, 0});
}

void EmojiBubble::Win() {
  Show(winEmojis_);
}

void EmojiBubble::Lose() {
  Show(loseEmojis_);
}

void EmojiBubble::Show(const std::vector<std::shared_ptr<Sprite>>& emojis) {
  const MatchContext* match = MatchContext::Get();
  // Without an opponent seat the bubble keeps its parent but still changes its sprite.
  Cart* opponent = match ? match->PairedEnemy() : nullptr;
  if (opponent && opponent->seat) {
    transform().SetParent(&opponent->seat->transform(), true);
    transform().SetLocalPosition({0, 0, 0});
  }
  // An empty set keeps whatever the bubble showed rather than reading past the list.
  if (emoji_ && !emojis.empty())
    emoji_->sprite = emojis[static_cast<size_t>(Rand::Range(0, static_cast<int>(emojis.size())))];
}

}  // namespace lancers
