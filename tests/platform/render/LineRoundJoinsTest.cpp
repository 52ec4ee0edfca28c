/*
 * Loads a three-point line twice, without and with roundJoins, and collects its draw items
 * straight from the LineRenderer, checking that rounding adds one textured sprite per point after
 * the strip.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/RegisterRenderTypes.h"
#include "platform/render/RenderContext.h"
#include "platform/render_backend/DrawList.h"
#include "tests/support/SceneTestEngine.h"

namespace lancers::test {
namespace {

// The camera accessor aborts, so the test also shows that collecting a line never asks for the
// camera. Texture id 9 marks the discs as coming from TextureFor.
class DiscTextureContext : public RenderContext {
 public:
  const Camera& camera() const override { std::abort(); }
  render_backend::MeshId BuiltinMesh(render_backend::BuiltinMeshKind) override { return {}; }
  render_backend::TextureId TextureFor(const Sprite&) override { return {9}; }
};

TEST(LineRoundJoins, EveryPointGetsADiscOfTheLineWidthAfterTheStrip) {
  for (bool round : {false, true}) {
    SCOPED_TRACE(round);
    SceneTestEngine t;
    RegisterRenderTypes(t.engine.registry());
    ASSERT_EQ(t.LoadJson(std::string(R"({"name": "L", "objects": [{"name": "Line", "components": [
        {"type": "LineRenderer", "positions": [[0, 0, 0], [1, 0, 0], [1, 2, 0]],
         "startWidth": 0.4, "widthMultiplier": 0.5, "startColor": [0, 0, 1, 1],
         "sortingOrder": 3, "roundJoins": )") +
                         (round ? "true" : "false") + "}]}]}"),
              "");
    render_backend::DrawList list;
    DiscTextureContext context;
    t.Find("Line")->GetComponent<LineRenderer>()->CollectDraw(list, context);
    // One strip alone, or the strip plus three discs, one for each position.
    ASSERT_EQ(list.blended.size(), round ? 4u : 1u);
    EXPECT_TRUE(std::holds_alternative<render_backend::LineItem>(list.blended[0]));
    if (!round) continue;
    const auto& disc = std::get<render_backend::SpriteItem>(list.blended[3]);
    EXPECT_EQ(disc.texture.value, 9u);
    EXPECT_EQ(disc.sortingOrder, 3);
    // startWidth 0.4 times widthMultiplier 0.5 gives 0.2, the disc's scale on both axes. Item 3 is
    // the last disc, so its translation is the third position, (1, 2).
    EXPECT_FLOAT_EQ(disc.model[0][0], 0.2f);
    EXPECT_FLOAT_EQ(disc.model[1][1], 0.2f);
    EXPECT_FLOAT_EQ(disc.model[3][0], 1);
    EXPECT_FLOAT_EQ(disc.model[3][1], 2);
    EXPECT_EQ(disc.colour, glm::vec4(0, 0, 1, 1));
  }
}

}  // namespace
}  // namespace lancers::test
