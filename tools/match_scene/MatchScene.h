#pragma once
// The parts of the match scene that tools/gen_match_scene.cpp puts together, one file each: the
// arenas and their props, the drawing stage, the cameras, the managers with the templates they
// name, the screens' canvas and the start-up scene.
#include <string>

#include "../ContentJson.h"

namespace match_scene {

using namespace content;

inline Json Group(const std::string& name, Json position = nullptr) {
  Json o = Object(name);
  if (!position.is_null()) o["position"] = std::move(position);
  return o;
}

// An object made from a template, under a name of the scene's own.
inline Json Instance(const std::string& path, const std::string& name) {
  Json o = Json::object();
  o["template"] = path;
  o["name"] = name;
  return o;
}

// Arena.cpp: the everyday arenas, the boss arenas, and the props the fight uses.
Json Arenas();
Json BossArenas();
void Props(Json& objects);

// DrawingStage.cpp: what the drawing phase shows around the player's cart.
Json EditorDecor();
Json EnemyThumb();
Json DrawTutorial();
Json StrokeTipsObject();

// Cameras.cpp: the drawing camera, the fight camera and the camera point.
void Cameras(Json& objects);

// Managers.cpp: the match's managers and the templates they name.
void Managers(Json& objects);

// Canvas.cpp: every screen of the match, and the floating tip's template.
Json Canvas();
Json FloatTip();

// LoadingScene.cpp: the start-up scene.
Json LoadingScene();

}  // namespace match_scene
