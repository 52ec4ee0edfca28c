/*
 * Computes a widget's screen geometry afresh on each request by climbing to the nearest ancestor
 * rect, recursing up to a canvas or the bare screen, and composing the matrices on the way back.
 * Nothing is cached, so changes to anchors or the Transform show at once.
 */
#include "platform/ui/RectTransform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace lancers {

Vector2 RectTransform::anchoredPosition() const {
  Vector3 p = transform().localPosition();
  return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
  Vector3 old = transform().localPosition();
  // Keeps the local z, which is not part of the anchored position.
  transform().SetLocalPosition({p.x, p.y, old.z});
}

Vector4 RectTransform::rect() const {
  RectGeometry g = Geometry();
  Vector2 lo = g.localMin();
  return {lo.x, lo.y, g.size.x, g.size.y};
}

Vector2 RectTransform::rectSize() const {
  return Geometry().size;
}

RectGeometry RectTransform::Geometry() const {
  Engine* engine = gameObject().engine();
  if (!engine) engine = Engine::Current();
  ScreenState screen = engine ? engine->screen() : ScreenState{};
  return Geometry(screen.width, screen.height);
}

RectGeometry RectTransform::Geometry(int screenWidth, int screenHeight) const {
  // A canvas ends the climb: its own anchors, sizeDelta and Transform are ignored.
  if (const Canvas* canvas = GetComponent<Canvas>())
    return canvas->RootGeometry(screenWidth, screenHeight);
  for (GameObject* up = gameObject().parent(); up; up = up->parent())
    if (const RectTransform* parent = up->GetComponent<RectTransform>())
      return Within(parent->Geometry(screenWidth, screenHeight));
  // Outside any canvas: laid out in the bare screen, one pixel per unit.
  RectGeometry screen;
  screen.size = {static_cast<float>(screenWidth), static_cast<float>(screenHeight)};
  screen.toScreen = glm::translate(Matrix4(1.0f), Vector3(screen.size * 0.5f, 0));
  return Within(screen);
}

RectGeometry RectTransform::Within(const RectGeometry& parent) const {
  RectGeometry g;
  g.pivot = pivot;
  // With anchors 0 and 1, sizeDelta -20 and a parent 1000 wide, the width is 980; a centred pivot
  // puts the anchor reference at -500 + 1000 * 0.5 = 0.
  g.size = sizeDelta + (anchorMax - anchorMin) * parent.size;
  Vector2 anchorRef = parent.localMin() + parent.size * glm::mix(anchorMin, anchorMax, pivot);
  Vector2 at = anchorRef + anchoredPosition();
  Vector3 s = transform().localScale();
  // Applied right to left: scale, then rotate about the pivot, then move into the parent's frame.
  g.toScreen = parent.toScreen * glm::translate(Matrix4(1.0f), Vector3(at, 0)) *
               glm::mat4_cast(transform().localRotation()) *
               glm::scale(Matrix4(1.0f), Vector3(s.x, s.y, 1));
  return g;
}

}  // namespace lancers
