#pragma once
#include <memory>

#include "platform/core/TypeRegistry.h"
#include "platform/render/Bounds.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/Tintable.h"

namespace lancers {

// Draws a sprite as a flat, unlit quad in the object's xy plane, sized by the sprite (its
// pixels over its pixels per unit) times the object's scale, tinted by colour.
class SpriteRenderer : public Renderer, public Tintable {
 public:
  std::shared_ptr<Sprite> sprite;  // none: nothing is drawn
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  int sortingOrder = 0;  // higher draws over lower

  // The sprite's size in world units at scale 1; zero without a sprite.
  Vector2 size() const;
  Bounds bounds() const override;

  Color GetColor() const override { return color; }
  void SetColor(const Color& value) override { color = value; }

  void CollectDraw(render_backend::DrawList& list, RenderContext& context) override;

  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder);
  }
};

}  // namespace lancers
