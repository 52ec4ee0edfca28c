/*
 * Builds the scene as a JSON tree with two roots, a camera and a canvas. Each object is filled in
 * completely before it is moved into its parent, since anything added to the local variable
 * afterwards would not reach the scene. Components refer to other objects by name path, so names
 * and nesting must match those strings.
 */
#include <string>

#include "MatchScene.h"
#include "Widgets.h"

namespace match_scene {

// The start-up scene, build index 0: the title over the sky of the arenas and a bar that follows
// the match scene's load.
Json LoadingScene() {
  Json objects = Json::array();
  Json camera = Object("LoadingCamera");
  camera["tag"] = "MainCamera";
  // No object draws the sky: it is this background colour, showing wherever the canvas leaves the
  // screen uncovered.
  AddComponent(camera, Component("Camera", {{"orthographic", true},
                                            {"orthographicSize", 5},
                                            {"backgroundColor", Colour({0.55, 0.8, 1.0})}}));
  objects.push_back(std::move(camera));

  Json canvas = Object("Canvas");
  AddComponent(canvas, Component("Canvas", {{"expand", true}}));
  // The anchors run from (0, 0) to (1, 0.22) with no extra size, so the strip fills the bottom 22%
  // at any screen shape.
  AddChild(canvas, Panel("Ground", {0.45, 0.75, 0.35}, 1, Vec(0, 0), Vec(1, 0.22), Vec(0, 0),
                         Vec(0, 0), false, ""));
  AddChild(canvas, Panel("Sun", {1, 0.9, 0.45}, 1, Vec(0.5, 0.5), Vec(0.5, 0.5), Vec(260, 260),
                         Vec(0, 430), false, "builtin:Circle"));
  AddChild(canvas, Label("Title", "Scribble Lancers", 100, kDark, Vec(0, 0.5), Vec(1, 0.5),
                         Vec(0, 200), Vec(0, 230)));
  AddChild(canvas, Label("Subtitle", "Draw a cart. Joust. Win.", 52, {0.2, 0.3, 0.55}, Vec(0, 0.5),
                         Vec(1, 0.5), Vec(0, 90), Vec(0, 110), false));

  Json slider = Rect("ProgressBar", Vec(0.5, 0.5), Vec(0.5, 0.5), Vec(700, 56), Vec(0, -200));
  // The range 0 to 1 makes the value a fraction, starting empty; interactable is off so that the
  // player cannot drag the bar.
  AddComponent(slider, Component("Slider", {{"interactable", false},
                                            {"minValue", 0},
                                            {"maxValue", 1},
                                            {"value", 0},
                                            {"fillRect", "Canvas/ProgressBar/Fill"}}));
  AddChild(slider,
           Panel("Background", kDark, 0.35, Vec(0, 0), Vec(1, 1), Vec(0, 0), Vec(0, 0), false));
  // Added after Background so that it draws over it.
  AddChild(slider, Panel("Fill", kGold, 1, Vec(0, 0), Vec(1, 1), Vec(0, 0), Vec(0, 0), false));
  AddChild(canvas, std::move(slider));
  AddChild(canvas, Label("Caption", "Loading...", 48, kDark, Vec(0.5, 0.5), Vec(0.5, 0.5),
                         Vec(700, 80), Vec(0, -290), false));
  // Renaming or reparenting ProgressBar means changing this path and fillRect above.
  AddComponent(canvas, Component("LevelLoader", {{"slider", "Canvas/ProgressBar"}}));
  objects.push_back(std::move(canvas));

  Json scene = Json::object();
  scene["name"] = "Loading";
  scene["objects"] = std::move(objects);
  return scene;
}

}  // namespace match_scene
