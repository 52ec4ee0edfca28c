#pragma once
#include <vector>

#include "platform/ui/RectGeometry.h"

namespace lancers {

class Engine;
class Canvas;
class Graphic;

// One graphic of the screen UI with its layout for one screen size.
struct UiNode {
  Graphic* graphic = nullptr;
  RectGeometry rect;
  const Canvas* canvas = nullptr;
  float canvasScale = 1;
};

// Every active graphic under every active canvas of the active and persistent scenes, in draw
// order: canvases by ascending sortingOrder (ties in scene order), then hierarchy order within
// a canvas (parents before children, siblings in order). Later nodes are on top. The pointers
// are good only until the scene changes.
std::vector<UiNode> CollectScreenUi(Engine& engine, int screenWidth, int screenHeight);

// The same for every graphic under every canvas, hidden or not, laid out as if shown: what a
// render warm-up draws so that a screen's first showing finds its textures made.
std::vector<UiNode> CollectEveryScreenUi(Engine& engine, int screenWidth, int screenHeight);

// The top-most active raycast-target graphic under a screen point, or null.
Graphic* RaycastScreenUi(Engine& engine, Vector2 screenPoint);

}  // namespace lancers
