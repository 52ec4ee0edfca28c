/*
 * Checks the prefabs in the asset directory instead of JSON fixtures, so a prefab edit that breaks
 * drawing or linking fails here. Each test builds a ContentEngine and loads a minimal scene, then
 * fetches templates through Resources and reads either the template's root or an instantiated
 * copy. Piece sizes are held against the stroke spacing, and the link marks against the bounds of
 * the meshes they surround.
 */
#include <gtest/gtest.h>

#include "drawing/Cart.h"
#include "drawing/Piece.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ColorUtil.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "tests/support/GameTypesCheck.h"

namespace lancers::test {
namespace {

// Options is static because it runs for the base class, before this object exists. The types are
// registered in the constructor body, so they are known before a test loads a scene or a prefab.
struct ContentEngine : SceneTestEngine {
  ContentEngine() : SceneTestEngine(Options()) { RegisterAllTypes(engine.registry()); }
  static EngineOptions Options() {
    EngineOptions o;
    o.assetDir = LANCERS_ASSET_DIR;
    return o;
  }
};

// Pieces stand 0.55 to 1.0 apart along a stroke: neighbours must touch so the body has no gaps,
// and a piece must clear the one after next.
TEST(DrawingContent, TheDrawnPieceSuitsTheSpacingAndCarriesItsMarks) {
  ContentEngine t;
  ASSERT_EQ(t.LoadJson(R"({"name": "C", "objects": []})"), "");
  std::shared_ptr<Template> tpl = Resources::LoadTemplate("Prefabs/DrawnPiece");
  ASSERT_TRUE(tpl);
  const GameObject& root = tpl->root();
  ASSERT_NE(root.GetComponent<Piece>(), nullptr);
  ASSERT_NE(root.GetComponent<Rigidbody2D>(), nullptr);
  EXPECT_TRUE(root.GetComponent<Rigidbody2D>()->isKinematic());
  const CircleCollider2D* collider = root.GetComponent<CircleCollider2D>();
  ASSERT_NE(collider, nullptr);
  // At the closest spacing of 0.55 a diameter of 0.55 or more makes neighbours touch. On a
  // straight stroke the piece after next is then 1.1 away, so a diameter below 1.1 stays clear of
  // it.
  EXPECT_GE(2 * collider->radius(), 0.55f);
  EXPECT_LT(2 * collider->radius(), 1.1f);
  ASSERT_NE(root.transform().Find("outline"), nullptr);
  ASSERT_NE(root.transform().Find("outline/checkmark"), nullptr);
  EXPECT_FALSE(root.transform().Find("outline")->gameObject().activeSelf());
  EXPECT_NE(root.GetComponentInChildren<MeshRenderer>(true), nullptr);

  GameObject* copy = Instantiate(*tpl);
  Piece* piece = copy->GetComponent<Piece>();
  // The copy's references must lead to the copy's own children; if they still led into the
  // template, linking would switch marks that are not in the scene.
  EXPECT_EQ(piece->outline.get(),
            copy->transform().Find("outline")->gameObject().GetComponent<SpriteRenderer>());
  EXPECT_EQ(
      piece->checkbox.get(),
      copy->transform().Find("outline/checkmark")->gameObject().GetComponent<SpriteRenderer>());
  // The colour fade shows on its meshes.
  piece->Hit(piece->hp / 2);
  for (MeshRenderer* mesh : copy->GetComponentsInChildren<MeshRenderer>()) {
    float h, s, v;
    ColorUtil::RGBToHSV(mesh->material.color, h, s, v);
    // Half of hp is left, so the saturation reads 0.5: it follows the health fraction, not the
    // mesh's own starting saturation.
    EXPECT_NEAR(s, 0.5f, 1e-4);
  }
}

TEST(DrawingContent, TheLineCursorAndGaugeTemplates) {
  ContentEngine t;
  ASSERT_EQ(
      t.LoadJson(
          R"({"name": "C", "objects": [{"name": "Canvas", "components": [{"type": "Canvas"}]}]})"),
      "");
  std::shared_ptr<Template> line = Resources::LoadTemplate("Prefabs/Drawing/InkLine");
  ASSERT_TRUE(line);
  const LineRenderer* stroke = line->root().GetComponent<LineRenderer>();
  ASSERT_NE(stroke, nullptr);
  EXPECT_TRUE(stroke->roundJoins);
  EXPECT_GE(stroke->startWidth, 0.25f);
  EXPECT_EQ(stroke->startColor.a, 1);  // opaque, so the round joins blend in

  std::shared_ptr<Template> cursor = Resources::LoadTemplate("Prefabs/Drawing/Cursor");
  ASSERT_TRUE(cursor);
  EXPECT_FALSE(cursor->root().activeSelf());

  std::shared_ptr<Template> gauge = Resources::LoadTemplate("Prefabs/Drawing/InkGauge");
  ASSERT_TRUE(gauge);
  GameObject* copy = Instantiate(*gauge, &t.Find("Canvas")->transform());
  ASSERT_NE(copy->GetComponent<Slider>(), nullptr);
  // Both labels must be direct children of the gauge under exactly these names, the same ones the
  // gauge fixture in DrawingWorld.h uses.
  for (const char* label : {"InkText", "OutInkText"}) {
    Transform* child = copy->transform().Find(label);
    ASSERT_NE(child, nullptr) << label;
    EXPECT_NE(child->gameObject().GetComponent<Text>(), nullptr) << label;
  }
}

// The marks must read at a glance without hiding the cart: a rim hugging the part (not a halo
// far around it) and a small round check badge, on every part a player links.
TEST(DrawingContent, TheLinkMarksAreThinRimsAndSmallBadges) {
  ContentEngine t;
  ASSERT_EQ(t.LoadJson(R"({"name": "C", "objects": []})"), "");
  std::vector<std::pair<std::string, Piece*>> parts;
  for (int i = 0; i < 3; ++i) {
    const std::string path = "Prefabs/Players/PlayerCart_" + std::to_string(i);
    std::shared_ptr<Template> tpl = Resources::LoadTemplate(path);
    ASSERT_TRUE(tpl) << path;
    Cart* cart = Instantiate(*tpl)->GetComponent<Cart>();
    ASSERT_NE(cart, nullptr) << path;
    parts.push_back({path + " seat", cart->seat.get()});
    for (const Ref<Piece>& wheel : cart->wheels) parts.push_back({path + " wheel", wheel.get()});
    for (const Ref<Piece>& weapon : cart->weapons)
      parts.push_back({path + " weapon", weapon.get()});
  }
  std::shared_ptr<Template> drawn = Resources::LoadTemplate("Prefabs/DrawnPiece");
  ASSERT_TRUE(drawn);
  parts.push_back({"drawn piece", Instantiate(*drawn)->GetComponent<Piece>()});

  for (auto& [name, piece] : parts) {
    SCOPED_TRACE(name);
    ASSERT_NE(piece, nullptr);
    ASSERT_TRUE(piece->outline && piece->checkbox && piece->body);
    bool any = false;
    Bounds body;
    for (MeshRenderer* mesh : piece->body->GetComponentsInChildren<MeshRenderer>(true)) {
      // The first mesh seeds the box. Growing a default Bounds instead would mix its own position
      // into the union and falsify the margins below.
      if (!any) body = mesh->bounds();
      body.Encapsulate(mesh->bounds().min());
      body.Encapsulate(mesh->bounds().max());
      any = true;
    }
    ASSERT_TRUE(any);
    // On the drawn piece the checkmark is a child of the outline, so it is active in the scene
    // only once the outline is.
    piece->outline->gameObject().SetActive(true);
    piece->checkbox->gameObject().SetActive(true);
    const Bounds rim = piece->outline->bounds();
    // Each of the four checks measures how far the rim sticks out on one side: a body edge at
    // −0.40 with a rim edge at −0.50 gives 0.10 and passes.
    EXPECT_LT(body.min().x - rim.min().x, 0.15f);
    EXPECT_LT(rim.max().x - body.max().x, 0.15f);
    EXPECT_LT(body.min().y - rim.min().y, 0.15f);
    EXPECT_LT(rim.max().y - body.max().y, 0.15f);
    // A larger z is farther from a camera that looks along +z, so the part covers the middle of
    // the rim and only its edge shows.
    EXPECT_GT(rim.center.z, body.center.z) << "the rim sits behind the part";
    const Vector3 badge = piece->checkbox->bounds().size();
    EXPECT_LT(badge.x, 0.5f);
    EXPECT_GT(badge.x, 0.2f);
    EXPECT_NEAR(badge.x, badge.y, 0.02f) << "the badge is round";
  }
}

}  // namespace
}  // namespace lancers::test
