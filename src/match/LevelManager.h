#pragma once
#include <string>
#include <vector>

#include "match/PairPlayerEnemy.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"

namespace lancers {

class Cart;

// Sets up one match: the arena, the player's base cart and the opponent (a boss every tenth
// match, a scripted pairing in the first matches, the pairing kept by a rewarded retry, or a new
// random opponent), the opponent preview, and the hand-over to the drawing and the cameras.
class LevelManager : public Behaviour {
 public:
  static constexpr int kOpponentTemplates = 234;
  static constexpr std::string_view kOpponentPath = "Prefabs/Enemies/EnemyCart_";

  Ref<GameObject> editorDecor;
  Ref<GameObject> enemyThumb;
  std::vector<Ref<GameObject>> arenas;
  std::vector<Ref<GameObject>> bossArenas;

 private:
  Ref<GameObject> arena;

 public:
  std::vector<Ref<Cart>> blueprints;  // templates
  std::vector<Ref<Cart>> bosses;      // templates, each with a Boss
  std::vector<PairPlayerEnemy> predefinedPairs;
  Material enemyMaterial;
  Ref<GameObject> coin;  // template

 private:
  Ref<GameObject> RVCannon;

 public:
  Ref<Cart> player;
  Ref<Cart> enemy;
  std::vector<std::string> nameList;
  std::vector<std::string> bossNameList;

  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.Field("editorDecor", &LevelManager::editorDecor)
        .Field("enemyThumb", &LevelManager::enemyThumb)
        .Field("arenas", &LevelManager::arenas)
        .Field("bossArenas", &LevelManager::bossArenas)
        .Field("blueprints", &LevelManager::blueprints)
        .Field("bosses", &LevelManager::bosses)
        .Field("predefinedPairs", &LevelManager::predefinedPairs)
        .Field("enemyMaterial", &LevelManager::enemyMaterial)
        .Field("coin", &LevelManager::coin)
        .Field("RVCannon", &LevelManager::RVCannon)
        .Op("AddCannonRV", &LevelManager::AddCannonRV)
        .Op("OnStartFight", &LevelManager::OnStartFight);
  }

  void Awake() override;

  void Init();
  void OnStartFight();
  void AddCannonRV();
  void AddCannon(bool rvWatched);

  // Splits the names text at every line feed, nothing trimmed; the last `bossCount` entries are
  // the boss names.
  static void SplitNames(const std::string& text, size_t bossCount,
                         std::vector<std::string>& ordinary, std::vector<std::string>& boss);

  GameObject* Arena() const { return arena.get(); }

 private:
  void MakePreview();
  bool KeptPairingUsable(const PairPlayerEnemy& kept) const;
};

}  // namespace lancers
