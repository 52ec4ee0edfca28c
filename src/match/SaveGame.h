#pragma once
#include <optional>

#include "match/PairPlayerEnemy.h"
#include "platform/core/FieldCodec.h"

namespace lancers {

// The progress record, stored as JSON under "MySettings", members in this order.
struct SaveGame {
  int Coins = 0;
  bool muted = false;  // carried over at every save; nothing changes it
  int gamesWin = 0;
  int gamesPlayed = 0;
  int lvlInk = 1;
  int lvlSpeed = 1;
  int lvlHealth = 1;
  int lvlOffline = 1;
  // Only a record written by the rewarded retry keeps its pairing; null otherwise.
  std::optional<PairPlayerEnemy> enemyData;

  static void DescribeFields(RecordBuilder<SaveGame>& b) {
    b.Field("Coins", &SaveGame::Coins)
        .Field("muted", &SaveGame::muted)
        .Field("gamesWin", &SaveGame::gamesWin)
        .Field("gamesPlayed", &SaveGame::gamesPlayed)
        .Field("lvlInk", &SaveGame::lvlInk)
        .Field("lvlSpeed", &SaveGame::lvlSpeed)
        .Field("lvlHealth", &SaveGame::lvlHealth)
        .Field("lvlOffline", &SaveGame::lvlOffline)
        .Field("enemyData", &SaveGame::enemyData);
  }
};

}  // namespace lancers
