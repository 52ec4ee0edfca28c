#pragma once
#include "platform/core/Engine.h"
#include "platform/core/MathTypes.h"
#include "platform/render/Tintable.h"
#include "platform/ui/RectGeometry.h"

namespace lancers {

namespace render_backend {
struct DrawList;
}
class SpriteTextures;

// What a graphic needs to know to draw itself in one overlay pass.
struct UiDrawContext {
  render_backend::DrawList& list;
  SpriteTextures& textures;
  float canvasScale = 1;     // screen pixels per reference unit
  int sortingOrder = 0;      // of the canvas
  Vector4 tint{1, 1, 1, 1};  // multiplies the colour (a pressed or disabled button's own graphic)
};

// Base of the widgets that draw something in a rect (images and text). A graphic with
// raycastTarget set is what the event system hits; the control it belongs to is the nearest
// Selectable on its object or above it.
class Graphic : public Behaviour, public Tintable {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  Color GetColor() const override { return color; }
  void SetColor(const Color& c) override { color = c; }

  virtual void Draw(const RectGeometry& rect, UiDrawContext& context) const = 0;
};

}  // namespace lancers
