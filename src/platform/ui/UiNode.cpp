/*
 * Flattens the widget trees under the canvases into a list of graphics, each paired with its
 * computed rect, and hit-tests a point against that list. Both collectors start a depth-first walk
 * at a canvas with its root geometry and scale, and derive each child's rect from its parent's on
 * the way down. Hit testing reuses the list of shown graphics, so what is drawn last is hit first.
 */
#include "platform/ui/UiNode.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace lancers {

namespace {

void Visit(const GameObject& object, const RectGeometry& rect, const Canvas& canvas, float scale,
           std::vector<UiNode>& out) {
  for (auto& component : object.components())
    if (auto* graphic = dynamic_cast<Graphic*>(component.get());
        graphic && graphic->isActiveAndEnabled())
      out.push_back({graphic, rect, &canvas, scale});
  for (auto& child : object.children()) {
    // The walk only descends through active objects, so testing the child's own flag is enough,
    // and an inactive child hides its whole subtree.
    if (!child->activeSelf()) continue;
    if (child->GetComponent<Canvas>()) continue;  // a canvas is laid out and drawn on its own
    const RectTransform* rt = child->GetComponent<RectTransform>();
    // A child without a RectTransform hands on its parent's rect unchanged.
    Visit(*child, rt ? rt->Within(rect) : rect, canvas, scale, out);
  }
}

void VisitEvery(const GameObject& object, const RectGeometry& rect, const Canvas& canvas,
                float scale, std::vector<UiNode>& out) {
  for (auto& component : object.components())
    if (auto* graphic = dynamic_cast<Graphic*>(component.get()))
      out.push_back({graphic, rect, &canvas, scale});
  for (auto& child : object.children()) {
    if (child->GetComponent<Canvas>()) continue;  // visited as a canvas of its own
    const RectTransform* rt = child->GetComponent<RectTransform>();
    VisitEvery(*child, rt ? rt->Within(rect) : rect, canvas, scale, out);
  }
}

}  // namespace

// Canvases stay in the order the scenes yield them; sortingOrder is not applied here.
std::vector<UiNode> CollectEveryScreenUi(Engine& engine, int screenWidth, int screenHeight) {
  std::vector<UiNode> out;
  for (Scene* scene : {&engine.activeScene(), &engine.persistentScene()})
    for (auto& root : scene->roots())
      for (const Canvas* canvas : root->GetComponentsInChildren<Canvas>(true))
        VisitEvery(canvas->gameObject(), canvas->RootGeometry(screenWidth, screenHeight), *canvas,
                   canvas->ScaleFor(screenWidth, screenHeight), out);
  return out;
}

std::vector<UiNode> CollectScreenUi(Engine& engine, int screenWidth, int screenHeight) {
  std::vector<Canvas*> canvases;
  for (Scene* scene : {&engine.activeScene(), &engine.persistentScene()}) {
    auto found = scene->FindObjectsOfType<Canvas>();
    for (Canvas* c : found)
      if (c->isActiveAndEnabled()) canvases.push_back(c);
  }
  // The sort must be stable to keep ties in collection order: orders 1, 0, 1 for canvases found as
  // first, second, third give second, first, third. On a tie the persistent scene's canvases
  // therefore land on top.
  std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
  });
  std::vector<UiNode> out;
  for (const Canvas* canvas : canvases)
    Visit(canvas->gameObject(), canvas->RootGeometry(screenWidth, screenHeight), *canvas,
          canvas->ScaleFor(screenWidth, screenHeight), out);
  return out;
}

Graphic* RaycastScreenUi(Engine& engine, Vector2 screenPoint) {
  ScreenState screen = engine.screen();
  std::vector<UiNode> nodes = CollectScreenUi(engine, screen.width, screen.height);
  // Walks back from the top-most node; graphics that are not raycast targets let the point through
  // to those beneath.
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
    if (it->graphic->raycastTarget && it->rect.Contains(screenPoint)) return it->graphic;
  return nullptr;
}

}  // namespace lancers
