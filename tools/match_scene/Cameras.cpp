// The drawing camera, the fight camera with its framing, blend and fitting, and the camera point.
#include <string>

#include "MatchScene.h"

namespace match_scene {

// Both cameras keep a 9 : 16 phone's width on taller phones. Just under 9 / 16 = 0.5625, which
// the files' three decimals would round up past a 9 : 16 screen's own aspect.
constexpr double kPhoneAspect = 0.562;
// The fight framing's values are chosen for a 9 : 16 phone; other screens show the same width.
constexpr double kFrameAspect = 0.5625;

void Cameras(Json& objects) {
  const Json start = Vec(-0.5, 3.5, -20);
  Json drawing = Object("DrawingCamera");
  drawing["tag"] = "MainCamera";
  drawing["position"] = start;
  AddComponent(drawing, Component("Camera", {{"orthographic", true},
                                             {"orthographicSize", 8},
                                             {"depth", 1},
                                             {"tallScreenAspect", kPhoneAspect},
                                             {"backgroundColor", Colour({0.55, 0.8, 1.0})}}));
  objects.push_back(std::move(drawing));

  // The fight camera starts where the drawing camera is and blends from the same flat view. It
  // draws above the drawing camera, so the blend shows from the fight's first frame; its
  // framing values are explained in docs/cameras.md.
  Json fight = Object("FightCamera");
  fight["tag"] = "MainCamera";
  fight["position"] = start;
  AddComponent(fight, Component("Camera", {{"fieldOfView", 60},
                                           {"depth", 2},
                                           {"backgroundColor", Colour({0.55, 0.8, 1.0})},
                                           {"wideScreenAspect", 1},
                                           {"tallScreenAspect", kPhoneAspect}}));
  AddComponent(fight, Component("MultipleTargetCamera", {{"offset", Vec(0, 18, -64)},
                                                         {"seatLine", 0.36},
                                                         {"minZoom", 88},
                                                         {"XZoom", 88},
                                                         {"maxZoom", 17.5},
                                                         {"zoomLimiter", 54},
                                                         {"zoomSpeed", 10},
                                                         {"frameAspect", kFrameAspect},
                                                         {"minFrameView", 22},
                                                         {"victoryHeight", 23}}));
  AddComponent(fight, Component("MatrixBlender"));
  AddComponent(fight, Component("PerspectiveSwitcher", {{"fov", 60}, {"orthographicSize", 8}}));
  AddComponent(fight, Component("CameraFitter"));
  AddComponent(fight, Component("ABTESTDynamicCamera"));
  objects.push_back(std::move(fight));

  Json point = Object("CameraPoint");
  AddComponent(point, Component("CameraPoint", {{"zoomX", 40}, {"zoom6", 30}}));
  objects.push_back(std::move(point));
}

}  // namespace match_scene
