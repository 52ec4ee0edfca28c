/*
 * Turns the collected UI nodes into draw items by letting each graphic draw itself into the shared
 * list with its canvas's scale and sorting order. The normal pass first finds the held button,
 * then tints the graphic on that button's object and squeezes its subtree. The pass over every
 * screen applies neither effect.
 */
#include "platform/ui/DrawScreenUi.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render_backend/DrawList.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiNode.h"
#include "platform/ui/UiState.h"

namespace lancers {

namespace {

// The button the pointer holds pressed over it now, or null.
const Button* HeldButton(Engine& engine) {
  UiState* state = engine.FindService<UiState>();
  EventSystem* events = state ? state->currentEventSystem.get() : nullptr;
  if (!events) return nullptr;
  auto* button = dynamic_cast<const Button*>(events->pressed());
  return button && button->IsInteractable() && events->IsHeldOver(*button) ? button : nullptr;
}

// Looks only at a Button on the graphic's own object, so a label on a child object stays white,
// meaning unchanged, though the squeeze still reaches it.
Vector4 TintOf(const GameObject& object, const Button* held) {
  const Button* own = object.GetComponent<Button>();
  if (!own || !own->enabled()) return {1, 1, 1, 1};
  if (own == held) return own->pressedColor.ToVec4();
  if (!own->interactable) return own->disabledColor.ToVec4();
  return {1, 1, 1, 1};
}

}  // namespace

void DrawScreenUi(Engine& engine, render_backend::DrawList& list, int width, int height,
                  SpriteTextures& textures) {
  // A held button draws squeezed about its pivot, children and all; only the drawing moves.
  const Button* held = HeldButton(engine);
  Matrix4 squeeze(1.0f);
  if (held) {
    const auto* rect = held->gameObject().GetComponent<RectTransform>();
    Vector2 pivot = rect->Geometry(width, height).ToScreen({0, 0});
    // Applied right to left: pivot to the origin, scale, then back. With the pivot at x 200 and
    // scale 0.94, a point at 300 lands on 294.
    squeeze = glm::translate(Matrix4(1.0f), Vector3(pivot, 0)) *
              glm::scale(Matrix4(1.0f), Vector3(held->pressedScale, held->pressedScale, 1)) *
              glm::translate(Matrix4(1.0f), Vector3(-pivot, 0));
  }
  for (const UiNode& node : CollectScreenUi(engine, width, height)) {
    const GameObject& object = node.graphic->gameObject();
    UiDrawContext context{list, textures, node.canvasScale, node.canvas->sortingOrder,
                          TintOf(object, held)};
    RectGeometry rect = node.rect;
    // The squeeze is in screen pixels, so it multiplies on the left, after the rect's own matrix.
    // It changes this copy only.
    if (held && object.transform().IsChildOf(held->gameObject().transform()))
      rect.toScreen = squeeze * rect.toScreen;
    node.graphic->Draw(rect, context);
  }
}

void DrawEveryScreenUi(Engine& engine, render_backend::DrawList& list, int width, int height,
                       SpriteTextures& textures) {
  for (const UiNode& node : CollectEveryScreenUi(engine, width, height)) {
    UiDrawContext context{list, textures, node.canvasScale, node.canvas->sortingOrder};
    node.graphic->Draw(node.rect, context);
  }
}

}  // namespace lancers
