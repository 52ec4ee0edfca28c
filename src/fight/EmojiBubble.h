/*
 * Declares a result bubble with two emoji sets. Enabling the object is enough to show one, while
 * Win and Lose are also registered as operations and can be called directly; both go through Show.
 */
#pragma once
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace lancers {

// A bubble over the opponent's seat at the end of a match, with an emoji for the result.
class EmojiBubble : public Behaviour {
 private:
  std::vector<std::shared_ptr<Sprite>> winEmojis_;
  std::vector<std::shared_ptr<Sprite>> loseEmojis_;
  // The renderer whose sprite is replaced; when unset, the bubble still moves to the seat.
  Ref<SpriteRenderer> emoji_;

 public:
  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.Field("winEmojis", &EmojiBubble::winEmojis_)
        .Field("loseEmojis", &EmojiBubble::loseEmojis_)
        .Field("emoji", &EmojiBubble::emoji_)
        .Op("Win", &EmojiBubble::Win)
        .Op("Lose", &EmojiBubble::Lose);
  }

  void OnEnable() override;
  void LateUpdate() override;
  void Win();
  void Lose();

  const std::vector<std::shared_ptr<Sprite>>& winEmojis() const { return winEmojis_; }
  const std::vector<std::shared_ptr<Sprite>>& loseEmojis() const { return loseEmojis_; }
  SpriteRenderer* emoji() const { return emoji_.get(); }

 private:
  // Moves the bubble to the opponent's seat, if there is one, and draws one sprite at random from
  // the given set.
  void Show(const std::vector<std::shared_ptr<Sprite>>& emojis);
};

}  // namespace lancers
