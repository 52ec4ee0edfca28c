// Writes assets/scenes/Match.json (and the start-up scene Loading.json): the managers, the two
// cameras, the arenas, the drawing stage and the screens. The rank icons and arenas repeat a lot,
// which is why the scene is made here.
//   build/debug/gen_match_scene assets [--no-order]
// --no-order leaves out the scene's execution order, for a loader that does not read it yet.
// Each part of the scene is built in a file of its own under tools/match_scene/.
#include <cstdio>
#include <filesystem>
#include <string>

#include "match_scene/MatchScene.h"

using namespace match_scene;

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: gen_match_scene ASSET_DIR\n");
    return 2;
  }
  const std::filesystem::path assets = argv[1];
  Json objects = Json::array();
  Cameras(objects);
  Managers(objects);
  objects.push_back(Arenas());
  objects.push_back(BossArenas());
  objects.push_back(EditorDecor());
  objects.push_back(EnemyThumb());
  objects.push_back(DrawTutorial());
  objects.push_back(StrokeTipsObject());
  Props(objects);
  Json events = Object("EventSystem");
  AddComponent(events, Component("EventSystem"));
  objects.push_back(std::move(events));
  objects.push_back(Canvas());

  Json scene = Json::object();
  scene["name"] = "Match";
  // The screens and the flags must be in place before the controller starts the match.
  if (!(argc > 2 && std::string(argv[2]) == "--no-order"))
    scene["executionOrder"] = {
        {"UIManager", -200}, {"ABTestManager", -200}, {"OfflineEarningsView", -150}};
  scene["objects"] = std::move(objects);
  bool ok = WriteJson(assets / "scenes" / "Match.json", scene);
  ok &= WriteJson(assets / "Resources" / "Prefabs" / "UI" / "FloatTip.json", FloatTip());
  ok &= WriteJson(assets / "scenes" / "Loading.json", LoadingScene());
  return ok ? 0 : 1;
}
