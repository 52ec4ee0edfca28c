#pragma once

namespace lancers {

namespace render_backend {
struct DrawList;
}
class Engine;
class SpriteTextures;

// Appends the rects and text of every active canvas, in screen pixels (origin bottom-left) and
// in draw order, for an overlay pass of the given frame size (render_backend::View::ScreenPixels). Items
// carry their canvas's sortingOrder. Needs no window: textures come through `textures`.
void DrawScreenUi(Engine& engine, render_backend::DrawList& list, int width, int height,
                  SpriteTextures& textures);

}  // namespace lancers

namespace lancers {

// DrawScreenUi for every graphic, hidden screens included (CollectEveryScreenUi): the warm-up
// pass of a render system (RenderSystem::AddWarmUpPass).
void DrawEveryScreenUi(Engine& engine, render_backend::DrawList& list, int width, int height,
                       SpriteTextures& textures);

}  // namespace lancers
