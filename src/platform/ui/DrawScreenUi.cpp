#include "platform/ui/DrawScreenUi.h"

#include "platform/render_backend/DrawList.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiNode.h"

namespace lancers {

void DrawScreenUi(Engine& engine, render_backend::DrawList& list, int width, int height,
                  SpriteTextures& textures) {
  for (const UiNode& node : CollectScreenUi(engine, width, height)) {
    UiDrawContext context{list, textures, node.canvasScale, node.canvas->sortingOrder};
    node.graphic->Draw(node.rect, context);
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
