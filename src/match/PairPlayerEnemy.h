#pragma once
#include <string>

#include "drawing/Cart.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/Ref.h"

namespace lancers {

// The player's cart paired with an opponent: this match's pairing, the pairing kept for a
// rewarded retry, and (with templates for the carts) a scripted pairing of the first matches.
struct PairPlayerEnemy {
  Ref<Cart> player;
  int playerIndex = -1;  // into LevelManager.blueprints, or the scripted pairing's index
  Ref<Cart> enemy;
  std::string enemyName;
  int enemyIndex = -1;  // scripted pairing, boss or opponent template number; -1: none
  int flag = 0;         // 0..4 ordinary, -1 boss, scene-set for a scripted pairing

  static void DescribeFields(RecordBuilder<PairPlayerEnemy>& b) {
    b.Field("player", &PairPlayerEnemy::player)
        .Field("playerIndex", &PairPlayerEnemy::playerIndex)
        .Field("enemy", &PairPlayerEnemy::enemy)
        .Field("enemyName", &PairPlayerEnemy::enemyName)
        .Field("enemyIndex", &PairPlayerEnemy::enemyIndex)
        .Field("flag", &PairPlayerEnemy::flag);
  }
};

}  // namespace lancers
