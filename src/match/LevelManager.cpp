/*
 * Builds a match and hands it over. Awake splits the names text into the two name lists, and Init
 * then reads the controller's saved record, picks one of four kinds of pairing and spawns the
 * carts. The outcome goes into the controller's currEnemy, from where it can be saved with the
 * record and come back as the kept pairing of a later Init. Init then builds the preview, passes
 * the carts to the drawing and camera components and puts the opponent to sleep until
 * OnStartFight. A cart that could not be spawned is carried on as null, so later steps test for
 * it.
 */
#include "match/LevelManager.h"

#include <fmt/format.h>

#include "camera/CameraPoint.h"
#include "drawing/Cart.h"
#include "drawing/Draw.h"
#include "drawing/Piece.h"
#include "drawing/Weapon.h"
#include "fight/Boss.h"
#include "fight/Rider.h"
#include "match/GameController.h"
#include "platform/core/ObjectCloner.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/TextMesh.h"
#include "platform/system/Log.h"
#include "platform/system/Rand.h"
#include "platform/tween/Tweens.h"
#include "screens/UIManager.h"
#include "services/ABTestManager.h"
#include "services/MyAD.h"
#include "services/Quorvel.h"

namespace lancers {

namespace {
const Vector3 kPlayerAt{-2, 0, 0};
const Vector3 kChosenOpponentAt{17, 0, 1};  // boss, scripted or kept opponent
const Vector3 kRandomOpponentAt{17, 0, 0.1f};

// The scene data is trusted, but a wrong index must not crash the match: it is named and the
// match goes on without that cart.
template <class V>
bool InRange(const V& list, int index, std::string_view what) {
  if (index >= 0 && static_cast<size_t>(index) < list.size()) return true;
  Log::Warn(fmt::format("LevelManager: {} has no entry {} (it has {})", what, index, list.size()));
  return false;
}

// Null comes back for an unset template as well as for a copy without a Cart; Init passes it on
// and the match is set up without that cart.
Cart* Spawn(const Ref<Cart>& original, Vector3 at, std::string_view what) {
  if (!original) {
    Log::Warn(fmt::format("LevelManager: {} is missing", what));
    return nullptr;
  }
  GameObject* copy = Instantiate(original->gameObject(), at, Quaternion(1, 0, 0, 0));
  return copy ? copy->GetComponent<Cart>() : nullptr;
}

// Number 12 loads "Prefabs/Enemies/EnemyCart_12". Callers keep the number in 0..kOpponentTemplates
// - 1, that is 0..233.
Cart* SpawnOpponentTemplate(int number, Vector3 at) {
  std::string path = fmt::format("{}{}", LevelManager::kOpponentPath, number);
  auto tpl = Resources::LoadTemplate(path);
  if (!tpl) return nullptr;  // Resources has logged the problem
  GameObject* copy = Instantiate(*tpl, at, Quaternion(1, 0, 0, 0));
  Cart* cart = copy ? copy->GetComponent<Cart>() : nullptr;
  if (copy && !cart) Log::Warn(fmt::format("LevelManager: template \"{}\" has no Cart", path));
  return cart;
}

// An empty list turns this into Range(0, 0), whose result indexes nothing. Callers therefore test
// for emptiness first, as with the arenas, or pass the result through InRange before using it.
int RandomIndex(size_t size) {
  return Rand::Range(0, static_cast<int>(size));
}

// A kept index comes from the store, which a person (or a damaged file) may have changed: one
// that indexes nothing gives way to the fresh choice rather than a match without that cart.
template <class V>
int KeptIndex(int kept, const V& list, int fresh) {
  if (kept >= 0 && static_cast<size_t>(kept) < list.size()) return kept;
  Log::Warn(fmt::format("LevelManager: kept index {} is out of range (0..{}); choosing afresh",
                        kept, list.size()));
  return fresh;
}
}  // namespace

// Negative indices pass on purpose, because Init replaces them with a random choice. Opponent 233
// is accepted and 234 refused. One bad index drops the whole pairing, since Init then goes on to
// its random branch.
bool LevelManager::KeptPairingUsable(const PairPlayerEnemy& kept) const {
  const bool playerOk = kept.playerIndex < 0 || static_cast<size_t>(kept.playerIndex) < blueprints.size();
  const bool enemyOk = kept.enemyIndex < kOpponentTemplates;
  if (playerOk && enemyOk) return true;
  Log::Warn(fmt::format(
      "LevelManager: kept pairing (player {}, opponent {}) is out of range; choosing a new "
      "opponent",
      kept.playerIndex, kept.enemyIndex));
  return false;
}

void LevelManager::SplitNames(const std::string& text, size_t bossCount,
                              std::vector<std::string>& ordinary, std::vector<std::string>& boss) {
  std::vector<std::string> entries;
  size_t start = 0;
  for (;;) {
    // A text that ends in a line feed yields a last empty entry, and that entry counts towards the
    // boss names.
    size_t end = text.find('\n', start);
    entries.push_back(
        text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  // Five entries with two bosses give three ordinary names and two boss names. With fewer entries
  // than bosses the count is 0, not a wrapped unsigned difference, and the whole text goes to the
  // boss list.
  size_t ordinaryCount = entries.size() > bossCount ? entries.size() - bossCount : 0;
  for (size_t i = 0; i < entries.size(); ++i)
    (i < ordinaryCount ? ordinary : boss).push_back(entries[i]);
}

void LevelManager::Awake() {
  auto text = Resources::LoadText("names");
  if (!text) {
    Log::Warn("LevelManager: the text resource \"names\" is missing");
    return;
  }
  // The number of bosses decides where the text is cut, so `bosses` must be filled before this
  // runs. That cut is what lines bossNameList up with `bosses`, index for index.
  SplitNames(*text, bosses.size(), nameList, bossNameList);
}

void LevelManager::Init() {
  GameController* controller = GameController::inst.get();
  if (!controller) {
    Log::Warn("LevelManager: no GameController to set up for");
    return;
  }
  const SaveGame& data = controller->loadedData;
  const int w = data.gamesWin;
  // This refers into loadedData, not currEnemy, so resetting currEnemy below leaves the kept
  // pairing readable.
  const std::optional<PairPlayerEnemy>& kept = data.enemyData;

  if (!arenas.empty()) arena = arenas[RandomIndex(arenas.size())];
  controller->currEnemy = PairPlayerEnemy{};
  int p = -1;
  int e = -1;
  std::string name;
  int flag = 0;
  Cart* playerCart = nullptr;
  Cart* enemyCart = nullptr;
  if (ABTestManager::instance && ABTestManager::instance->IsBossMatch(w)) {
    p = RandomIndex(blueprints.size());
    // In a boss match the two kept indices are judged separately: a bad player index is redrawn
    // while a good boss index stays, and the other way round.
    if (kept && kept->playerIndex != -1) p = KeptIndex(kept->playerIndex, blueprints, p);
    // w + 1 would overflow at the largest count; w ends in 9 here, so this is (w + 1) / 10.
    const int k = w / 10 + 1;
    // Bosses come in list order first: 9 wins give k = 1 and boss 0, 19 wins give boss 1. With
    // three bosses, 39 wins give k = 4, past the end, and a random one is taken.
    e = k > static_cast<int>(bosses.size()) ? RandomIndex(bosses.size()) : k - 1;
    if (kept && kept->enemyIndex != -1) e = KeptIndex(kept->enemyIndex, bosses, e);
    if (InRange(blueprints, p, "blueprints"))
      playerCart = Spawn(blueprints[p], kPlayerAt, "blueprint");
    if (InRange(bosses, e, "bosses")) enemyCart = Spawn(bosses[e], kChosenOpponentAt, "boss");
    if (InRange(bossNameList, e, "bossNameList")) name = bossNameList[e];
    flag = -1;
    if (enemyCart) {
      if (Boss* boss = enemyCart->GetComponent<Boss>()) {
        // Replaces the random arena picked above, which has not been activated yet. If arenaID is
        // out of range, that random arena stays.
        if (InRange(bossArenas, boss->arenaID, "bossArenas")) arena = bossArenas[boss->arenaID];
      } else {
        Log::Warn("LevelManager: boss cart \"" + enemyCart->gameObject().name + "\" has no Boss");
      }
    }
  } else if (w >= 0 && w < static_cast<int>(predefinedPairs.size())) {
    // The win count alone picks the scripted pairing, so a kept pairing is not consulted here.
    p = w;
    e = w;
    const PairPlayerEnemy& pair = predefinedPairs[w];
    playerCart = Spawn(pair.player, kPlayerAt, "scripted player cart");
    enemyCart = Spawn(pair.enemy, kChosenOpponentAt, "scripted opponent cart");
    if (InRange(nameList, w, "nameList")) name = nameList[w];
    flag = pair.flag;
  } else if (kept && kept->enemyIndex != -1 && KeptPairingUsable(*kept)) {
    p = kept->playerIndex;
    if (p < 0) p = RandomIndex(blueprints.size());
    e = kept->enemyIndex;
    // The branch condition has ruled out -1, so this catches other negative values, such as -2
    // from an altered record.
    if (e < 0) e = Rand::Range(0, kOpponentTemplates);
    if (InRange(blueprints, p, "blueprints"))
      playerCart = Spawn(blueprints[p], kPlayerAt, "blueprint");
    enemyCart = SpawnOpponentTemplate(e, kChosenOpponentAt);
    flag = kept->flag;
    name = kept->enemyName;
    Log::Info("@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@ " + name);
  } else {
    p = RandomIndex(blueprints.size());
    e = Rand::Range(0, kOpponentTemplates);
    if (InRange(blueprints, p, "blueprints"))
      playerCart = Spawn(blueprints[p], kPlayerAt, "blueprint");
    enemyCart = SpawnOpponentTemplate(e, kRandomOpponentAt);
    int n = RandomIndex(nameList.size());
    if (InRange(nameList, n, "nameList")) name = nameList[n];
    // The upper bound is exclusive, giving the ordinary flags 0..4.
    flag = Rand::Range(0, 5);
  }
  player = playerCart;
  enemy = enemyCart;

  if (arena) arena->SetActive(true);
  if (UIManager::instance) UIManager::instance->SetEnemyWidget(name, flag);

  PairPlayerEnemy& pairing = controller->currEnemy;
  // For a scripted pairing both indices are the win count, not places in `blueprints` or among the
  // opponent templates.
  pairing.playerIndex = p;
  pairing.player = player;
  pairing.enemy = enemy;
  pairing.enemyName = name;
  pairing.enemyIndex = e;
  pairing.flag = flag;

  if (enemy) enemy->transform().SetLocalScale({-1, 1, 1});
  MakePreview();
  if (enemyThumb) {
    if (Transform* loading = enemyThumb->transform().Find("Loading"))
      loading->gameObject().SetActive(false);
    Log::Info("@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@" + name);
    if (Transform* label = enemyThumb->transform().Find("OpponentName"))
      if (TextMesh* text = label->gameObject().GetComponent<TextMesh>()) text->text = name;
  }

  Scene* scene = gameObject().scene();
  if (Draw* draw = scene->FindObjectOfType<Draw>()) {
    // The cart is set before Init runs, and it may be null here.
    draw->cart = player;
    draw->Init();
  }
  if (CameraPoint* point = scene->FindObjectOfType<CameraPoint>()) {
    point->player = player;
    point->enemy = enemy;
    point->Init();
  }
  // This comes last, so the preview is copied and the camera point set up while the opponent is
  // still active.
  if (enemy) enemy->gameObject().SetActive(false);
}

// A copy of the opponent under the thumbnail, stripped of everything that simulates, so that it
// is only a picture.
void LevelManager::MakePreview() {
  if (!enemy || !enemyThumb) return;
  GameObject* copy = Instantiate(enemy->gameObject(), &enemyThumb->transform());
  if (!copy) return;
  Transform& t = copy->transform();
  // Overwrites the mirrored scale copied from the opponent; the negative x keeps the picture
  // mirrored at three quarters of the size.
  t.SetLocalScale({-0.75f, 0.75f, 0.75f});
  t.SetLocalRotation(Quaternion(1, 0, 0, 0));
  t.SetLocalPosition({0, 1.5f, 0});
  if (Cart* cart = copy->GetComponent<Cart>()) cart->SetEnabled(false);
  // Dependents first: a rider or weapon needs its piece, a piece its body, a joint both bodies.
  for (Rider* c : copy->GetComponentsInChildren<Rider>(true)) DestroyImmediate(c);
  for (Weapon* c : copy->GetComponentsInChildren<Weapon>(true)) DestroyImmediate(c);
  for (Piece* c : copy->GetComponentsInChildren<Piece>(true)) DestroyImmediate(c);
  for (FixedJoint2D* c : copy->GetComponentsInChildren<FixedJoint2D>(true)) DestroyImmediate(c);
  for (Rigidbody2D* c : copy->GetComponentsInChildren<Rigidbody2D>(true)) DestroyImmediate(c);
  for (Collider2D* c : copy->GetComponentsInChildren<Collider2D>(true)) DestroyImmediate(c);
}

void LevelManager::OnStartFight() {
  // The state changes before the carts are activated, so code that reads it during activation
  // already sees `play`.
  if (GameController::inst) GameController::inst->State = GameController::States::play;
  if (player) player->Activate();
  if (enemy) enemy->Activate();
  // The preview was parented to the thumbnail, so it goes too.
  if (enemyThumb) Destroy(enemyThumb.get());
  if (editorDecor) Tweens::MoveY(editorDecor->transform(), 55, 1);
}

void LevelManager::AddCannonRV() {
  // The outcome of the video arrives as `complete`; with false, AddCannon returns without touching
  // the cart.
  MyAD::OpenVideo(MyAD::Names::Video_AddCannon, *this,
                  [this](bool complete) { AddCannon(complete); });
}

void LevelManager::AddCannon(bool rvWatched) {
  if (!rvWatched || !RVCannon || !player) return;
  Transform& cannon = RVCannon->transform();
  Vector3 seatAt = player->transform().position();
  // The seat's body gives the place where there is one, otherwise the cart's own position serves.
  // A seat at (1, 3, 0) puts the cannon at (1, 5, 0).
  if (player->seat && player->seat->body) seatAt = player->seat->body->transform().position();
  cannon.SetPosition(seatAt + Vector3{0, 2, 0});
  cannon.SetParent(&player->transform(), true);
  RVCannon->SetActive(true);
  // The cannon is the scene's own object, moved and not copied. Being a child of the cart does not
  // enter it in `pieces`, so it is added here.
  if (Piece* piece = RVCannon->GetComponent<Piece>()) player->pieces.push_back(piece);
  Quorvel::TrackCustomEvent("rvWatched", {{"type", "addCannon"}});
}

}  // namespace lancers
