/*
 * Shows a random emoji over the opponent's seat. OnEnable picks the set from the match state, so
 * the state must be set before the bubble is enabled; in other states nothing changes.
 */
#include "fight/EmojiBubble.h"

#include "drawing/Cart.h"
#include "match/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/system/Rand.h"

namespace lancers {

void EmojiBubble::OnEnable() {
  GameController* game = GameController::inst.get();
  if (!game) return;
  if (game->State == GameController::States::win)
    Win();
  else if (game->State == GameController::States::gameover)
    Lose();
}

void EmojiBubble::LateUpdate() {
  // The bubble is a child of the seat, so its rotation is reset each frame, after the updates, to
  // keep it from tilting with the cart.
  transform().SetRotation(Quaternion{1, 0, 0, 0});
}

void EmojiBubble::Win() {
  Show(winEmojis_);
}

void EmojiBubble::Lose() {
  Show(loseEmojis_);
}

void EmojiBubble::Show(const std::vector<std::shared_ptr<Sprite>>& emojis) {
  GameController* game = GameController::inst.get();
  Cart* opponent = game ? game->currEnemy.enemy.get() : nullptr;
  if (opponent && opponent->seat) {
    transform().SetParent(&opponent->seat->transform(), true);
    // Zero means the seat's own origin only once the parent is set.
    transform().SetLocalPosition({0, 0, 0});
  }
  // An empty set keeps whatever the bubble showed rather than reading past the list.
  if (emoji_ && !emojis.empty())
    emoji_->sprite = emojis[static_cast<size_t>(Rand::Range(0, static_cast<int>(emojis.size())))];
}

}  // namespace lancers
