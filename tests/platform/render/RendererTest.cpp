/*
 * Checks the render components and what a camera collects from them, with neither a window nor a
 * GL device. A scene is written as JSON and loaded through the test engine, then the test inspects
 * either the components it produced or the text of the load error. Draw tests go one step further:
 * CollectCameraDraw fills a DrawList through FakeRenderContext, whose fixed ids let items be
 * compared by value. A load that should succeed sits under ASSERT because the lookups that follow
 * dereference their result, so the test must stop if the scene was not built.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/ObjectCloner.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/CollectCameraDraw.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render_backend/PngFile.h"
#include "platform/system/LogCapture.h"
#include "tests/platform/render/RenderTestEngine.h"
#include "tests/support/ExpectNear.h"
#include "tests/support/TempDir.h"

namespace lancers::test {
namespace {

using lancers::testing::ExpectNear;

TEST(RenderMaterial, EachMeshRendererOwnsItsMaterial) {
  RenderTestEngine t;
  ASSERT_EQ(t.Load(R"([
      {"name": "A", "components": [{"type": "MeshRenderer", "material": {"color": "#FF0000"}}]},
      {"name": "B", "components": [{"type": "MeshRenderer", "material": {"color": "#FF0000"}}]}])"),
            "");
  MeshRenderer& a = t.Get<MeshRenderer>("A");
  MeshRenderer& b = t.Get<MeshRenderer>("B");
  EXPECT_TRUE(a.material.HasProperty("_Color"));
  // The hex string has no alpha digits, and alpha comes out as 1.
  EXPECT_EQ(a.material.GetColor("_Color"), (Color{1, 0, 0, 1}));

  a.material.SetColor("_Color", {0, 1, 0, 1});
  // The "_Color" property and the color field are two ways to the same value, so a write through
  // one must show in the other.
  EXPECT_EQ(a.material.color, (Color{0, 1, 0, 1}));
  // B was written with the same JSON as A and must stay red, which it would not if equal materials
  // were shared.
  EXPECT_EQ(b.material.GetColor("_Color"), (Color{1, 0, 0, 1}));

  // A copy starts with the original's colour and then goes its own way.
  GameObject* copy = Instantiate(t.Object("A"));
  MeshRenderer& c = *copy->GetComponent<MeshRenderer>();
  // A is green only since the SetColor call above; its JSON says red. A green copy therefore shows
  // that cloning takes the live value and does not load the scene's value again.
  EXPECT_EQ(c.material.color, (Color{0, 1, 0, 1}));
  c.material.SetColor("_Color", {0, 0, 1, 1});
  EXPECT_EQ(a.material.color, (Color{0, 1, 0, 1}));
}

TEST(RenderMaterial, AMaterialFileIsCopiedIntoEachRendererThatNamesIt) {
  RenderTestEngine t;
  ASSERT_EQ(t.Load(R"([
      {"name": "A", "components": [{"type": "MeshRenderer", "material": "materials/Enemy.json"}]},
      {"name": "B", "components": [{"type": "MeshRenderer", "material": "materials/Enemy.json"}]}])"),
            "");
  MeshRenderer& a = t.Get<MeshRenderer>("A");
  MeshRenderer& b = t.Get<MeshRenderer>("B");
  EXPECT_EQ(a.material.color, (Color{0.25f, 0.5f, 1, 1}));
  // Both renderers name one file, so a loaded material handed to both would turn B white here as
  // well.
  a.material.SetColor("_Color", {1, 1, 1, 1});
  EXPECT_EQ(b.material.color, (Color{0.25f, 0.5f, 1, 1}));
}

TEST(RenderMaterial, BrokenMaterialFilesNameTheFieldAndTheFault) {
  // Each file is paired with a fragment its error must contain. The first fragment starts inside a
  // quoted path, hence the escaped quote after the name. The second file can be read, so its error
  // goes on to the key at fault within it.
  const std::pair<const char*, const char*> cases[] = {
      {"materials/Missing.json", "materials/Missing.json\": the file cannot be read"},
      {"materials/Bad.json", "materials/Bad.json: /color: "},
  };
  for (auto& [file, fault] : cases) {
    SCOPED_TRACE(file);
    RenderTestEngine t;
    // The file name is spliced into the JSON: the first raw string ends with the opening quote of
    // the material value, and the piece after the name closes it.
    const std::string error = t.Load(std::string(R"([{"name": "A", "components": [
        {"type": "MeshRenderer", "material": ")") +
                                     file + "\"}]}]");
    // The error gives two places: first the field in the scene that named the material, then,
    // checked below, the fault in the file itself.
    EXPECT_NE(error.find("test.json: /objects/0/components/0/material: "), std::string::npos)
        << error;
    EXPECT_NE(error.find(fault), std::string::npos) << error;
  }
}

TEST(RenderBounds, RenderersReportTheirWorldBox) {
  RenderTestEngine t;
  ASSERT_EQ(t.Load(R"([
      {"name": "Cube", "position": [3, 0, 0], "rotation": [0, 0, 90], "scale": [2, 1, 1],
       "components": [{"type": "MeshRenderer", "mesh": "Cube"}]},
      {"name": "Pole", "position": [0, 1, 0], "components": [
        {"type": "MeshRenderer", "mesh": "Cylinder"}]},
      {"name": "Box", "position": [-1, 2, 0], "scale": [2, 3, 1], "components": [
        {"type": "SpriteRenderer", "sprite": "builtin:Square"}]},
      {"name": "Line", "position": [5, 5, 0], "components": [
        {"type": "LineRenderer", "useWorldSpace": false, "positions": [[0, 0], [2, -1, 1]]}]}])"),
            "");
  // The unit cube scaled by 2 in x has half sizes (1, 0.5, 0.5); a quarter turn about z swaps x
  // and y, giving (0.5, 1, 0.5).
  Bounds cube = t.Get<MeshRenderer>("Cube").bounds();
  ExpectNear(cube.center, {3, 0, 0});
  ExpectNear(cube.extents, {0.5f, 1, 0.5f});  // the long side turned upright
  // The pole's centre is at y = 1 and its lowest point at y = 0, so the built-in cylinder is 2
  // units tall and 1 wide.
  ExpectNear(t.Get<MeshRenderer>("Pole").bounds().min(), {-0.5f, 0, -0.5f});
  SpriteRenderer& box = t.Get<SpriteRenderer>("Box");
  // size() is the sprite's own size before the transform, while bounds() applies the scale: 1×1
  // becomes 2×3, with no depth.
  EXPECT_EQ(box.size(), Vector2(1, 1));
  ExpectNear(box.bounds().size(), {2, 3, 0});
  ExpectNear(box.bounds().center, {-1, 2, 0});
  // The local points (0, 0, 0) and (2, -1, 1) are moved by (5, 5, 0) to (5, 5, 0) and (7, 4, 1).
  // The lowest y belongs to the second point, so min and max have to be taken per axis, not from
  // the first and last points.
  Bounds line = t.Get<LineRenderer>("Line").bounds();
  ExpectNear(line.min(), {5, 4, 0});
  ExpectNear(line.max(), {7, 5, 1});
}

TEST(RenderBounds, EncapsulatingPointsSpansThem) {
  // Without a size argument the box is a single point, so the span below is made of the three
  // given points alone: x runs from -2 to 17, which is 19.
  Bounds box = Bounds::FromCenterSize({-2, 1, 0});
  box.Encapsulate({17, 3, 0});
  box.Encapsulate({5, -1, 2});
  ExpectNear(box.min(), {-2, -1, 0});
  ExpectNear(box.max(), {17, 3, 2});
  EXPECT_FLOAT_EQ(box.size().x, 19);
  EXPECT_TRUE(box.Contains({0, 0, 1}));
  EXPECT_FALSE(box.Contains({0, 0, 3}));
  // This box reaches from 17 to 19 in x and only touches the face at 17, which counts as
  // intersecting. The next one starts at 19 and leaves a gap.
  EXPECT_TRUE(box.Intersects(Bounds::FromCenterSize({18, 3, 0}, {2, 2, 2})));
  EXPECT_FALSE(box.Intersects(Bounds::FromCenterSize({20, 3, 0}, {2, 2, 2})));
}

TEST(RenderSprite, MissingSpriteIsALoadErrorNamingFileAndPath) {
  RenderTestEngine t;
  // The plain MeshRenderer in front puts the faulty component at index 1, so the path in the error
  // must really count components.
  const std::string error = t.Load(R"([{"name": "Coin", "components": [
      {"type": "MeshRenderer"}, {"type": "SpriteRenderer", "sprite": "sprites/nowhere.png"}]}])");
  EXPECT_NE(error.find("test.json"), std::string::npos) << error;
  EXPECT_NE(error.find("/objects/0/components/1/sprite"), std::string::npos) << error;
  EXPECT_NE(error.find("sprites/nowhere.png"), std::string::npos) << error;
}

// Loading reads a sprite's header only; the pixels wait for a renderer to ask (headless runs
// never do). Pixel data found broken then gives an empty image and an error naming the file.
TEST(RenderSprite, PixelsAreDecodedWhenFirstAskedFor) {
  lancers::testing::TempDir temp;
  ASSERT_TRUE(temp.ok());
  // WritePng does not create missing folders, so the directory has to exist first.
  std::filesystem::create_directories(temp.path() / "sprites");
  std::string error;
  ASSERT_TRUE(render_backend::WritePng((temp.path() / "sprites/whole.png").string(),
                                       render_backend::ImageData(6, 2, 1, 2, 3, 255), error));
  std::ifstream in(temp.path() / "sprites/whole.png", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Forty bytes hold the 8-byte PNG signature, the 25-byte header chunk and 7 bytes of the chunk
  // after it, so the size is readable but no pixels are. The unnamed stream closes at the end of
  // the statement, which puts the bytes on disk before the scene loads.
  std::ofstream(temp.path() / "sprites/cut.png", std::ios::binary) << bytes.substr(0, 40);
  EngineOptions options;
  options.assetDir = temp.path().string();
  // RenderTestEngine takes no options, so this test uses its base with its own asset folder and
  // registers the render types itself, before the load that names SpriteRenderer.
  SceneTestEngine t(options);
  RegisterRenderTypes(t.engine.registry());
  ASSERT_EQ(t.LoadJson(R"({"objects": [
      {"name": "Whole", "components": [{"type": "SpriteRenderer", "sprite": "sprites/whole.png"}]},
      {"name": "Cut", "components": [{"type": "SpriteRenderer", "sprite": "sprites/cut.png"}]}]})"),
            "");
  const Sprite& whole = *t.Find("Whole")->GetComponent<SpriteRenderer>()->sprite;
  const Sprite& cut = *t.Find("Cut")->GetComponent<SpriteRenderer>()->sprite;
  EXPECT_EQ(whole.width(), 6);
  EXPECT_EQ(whole.height(), 2);
  // The cut file loads without an error and still reports its width, as the header is intact.
  EXPECT_EQ(cut.width(), 6);
  // Capture starts after the load, so the checks below see only what asking for pixels logs.
  LogCapture log;
  ASSERT_TRUE(whole.image().IsValid());
  // Index 2 is the blue channel, written as 3, read at the last pixel of the 6×2 image.
  EXPECT_EQ(whole.image().At(5, 1)[2], 3);
  EXPECT_FALSE(log.Contains("whole.png"));
  EXPECT_FALSE(cut.image().IsValid());
  EXPECT_TRUE(log.Contains("cut.png"));
}

TEST(RenderLoad, BadRendererValuesAreLoadErrorsAtTheirPath) {
  // Each component has one bad value: an unknown name, an unknown key, a colour that does not
  // parse, a negative size or a point with too few numbers. The path must lead to the exact spot,
  // so the short point is reported as positions/1 and not as positions.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"type": "MeshRenderer", "mesh": "Teapot"})", "/objects/0/components/0/mesh"},
      {R"({"type": "MeshRenderer", "material": {"colour": [1, 0, 0]}})",
       "/objects/0/components/0/material/colour"},
      {R"({"type": "MeshRenderer", "material": {"color": "red"}})",
       "/objects/0/components/0/material/color"},
      {R"({"type": "SpriteRenderer", "sprite": "builtin:Star"})", "/objects/0/components/0/sprite"},
      {R"({"type": "LineRenderer", "startWidth": -1})", "/objects/0/components/0/startWidth"},
      {R"({"type": "LineRenderer", "positions": [[0, 0], [1]]})",
       "/objects/0/components/0/positions/1"},
      {R"({"type": "TextMesh", "fontSize": -3})", "/objects/0/components/0/fontSize"},
      {R"({"type": "TextMesh", "characterSize": -1})", "/objects/0/components/0/characterSize"},
      {R"({"type": "TextMesh", "anchor": "Middle"})", "/objects/0/components/0/anchor"},
  };
  for (auto& [component, path] : cases) {
    SCOPED_TRACE(component);
    RenderTestEngine t;
    const std::string error =
        t.Load(std::string(R"([{"name": "Thing", "components": [)") + component + "]}]");
    // The colon after the path pins its end; an error placed on a parent or on something deeper
    // would not match.
    EXPECT_NE(error.find(std::string("test.json: ") + path + ":"), std::string::npos) << error;
  }
}

TEST(RenderLine, PositionsGrowShrinkAndIgnoreOutOfRange) {
  LineRenderer line;
  line.SetPositionCount(3);
  line.SetPosition(1, {1, 2, 3});
  line.SetPosition(3, {9, 9, 9});   // past the end: ignored
  line.SetPosition(-1, {9, 9, 9});  // before the start: ignored
  // The ignored writes must not have grown the line either.
  EXPECT_EQ(line.positionCount(), 3);
  EXPECT_EQ(line.GetPosition(1), Vector3(1, 2, 3));
  EXPECT_EQ(line.GetPosition(0), Vector3(0, 0, 0));
  // Reading out of range gives the zero vector, the same answer as a point that was never set.
  EXPECT_EQ(line.GetPosition(7), Vector3(0, 0, 0));
  line.SetPositionCount(2);
  EXPECT_EQ(line.positionCount(), 2);
  // Shrinking drops points from the end and keeps those before it.
  EXPECT_EQ(line.GetPosition(1), Vector3(1, 2, 3));
  // A negative count is treated as zero.
  line.SetPositionCount(-4);
  EXPECT_EQ(line.positionCount(), 0);
}

TEST(RenderLine, AStrokeGrowsPointByPointMovesAndEmpties) {
  RenderTestEngine t;
  ASSERT_EQ(t.Load(R"([{"name": "Cam", "position": [0, 0, -10], "components": [
                         {"type": "Camera", "orthographic": true}]},
                       {"name": "Ink", "components": [{"type": "LineRenderer"}]}])"),
            "");
  LineRenderer& line = t.Get<LineRenderer>("Ink");
  Camera& cam = t.Get<Camera>("Cam");
  // Collects into a new list on each call, so the returned count belongs to the line's state at
  // that moment.
  auto drawn = [&] {
    render_backend::DrawList list;
    FakeRenderContext context(cam);
    CollectCameraDraw(t.engine, cam, context, list);
    return list.blended.size();
  };
  // An empty line answers with the zero vector, so callers need not check the count first.
  EXPECT_EQ(line.LastPosition(), Vector3(0, 0, 0));

  // A tap: one point, nothing to draw yet.
  line.SetPositionCount(1);
  line.SetPosition(0, {1, 1, -2});
  EXPECT_EQ(drawn(), 0u);
  // Each step starts from the point just added: x goes 1, 1.25, 1.5, 1.75, 2. Quarters are exact
  // in binary, so the comparison below can be exact too.
  for (int i = 1; i <= 4; ++i) line.AddPosition(line.LastPosition() + Vector3(0.25f, 0, 0));
  EXPECT_EQ(line.positionCount(), 5);
  EXPECT_EQ(line.LastPosition(), Vector3(2, 1, -2));
  // Five points make one blended item, not one per segment.
  EXPECT_EQ(drawn(), 1u);

  // Moved off the drawing plane point by point, then emptied.
  for (int i = 0; i < line.positionCount(); ++i)
    line.SetPosition(i, line.GetPosition(i) + Vector3(0, 0, 2));
  ExpectNear(line.bounds().min(), {1, 1, 0});
  ExpectNear(line.bounds().max(), {2, 1, 0});
  // An emptied line must give no item at all, like the single point above.
  line.SetPositionCount(0);
  EXPECT_EQ(drawn(), 0u);
}

TEST(RenderBounds, AnyRendererAnswersThroughTheBase) {
  RenderTestEngine t;
  ASSERT_EQ(t.Load(R"([
      {"name": "Mesh", "position": [1, 2, 0], "scale": [2, 2, 2], "components": [
        {"type": "MeshRenderer"}]},
      {"name": "Sprite", "position": [-3, 0, 0], "components": [
        {"type": "SpriteRenderer", "sprite": "builtin:Circle"}]},
      {"name": "EmptyLine", "position": [4, 4, 4], "components": [{"type": "LineRenderer"}]},
      {"name": "Label", "position": [0, 7, 0], "components": [
        {"type": "TextMesh", "text": "name"}]}])"),
            "");
  // The line without points and the label both report a zero-size box at their object's position.
  // The label does so although it has text, so its bounds say nothing about the extent of its
  // glyphs.
  const std::pair<const char*, Bounds> cases[] = {
      {"Mesh", Bounds::FromCenterSize({1, 2, 0}, {2, 2, 2})},
      {"Sprite", Bounds::FromCenterSize({-3, 0, 0}, {1, 1, 0})},
      {"EmptyLine", Bounds::FromCenterSize({4, 4, 4})},
      {"Label", Bounds::FromCenterSize({0, 7, 0})},
  };
  for (auto& [name, expected] : cases) {
    SCOPED_TRACE(name);
    // The lookup asks for the base type, and bounds() must then reach the override of the concrete
    // renderer.
    Renderer* r = t.Object(name).GetComponent<Renderer>();
    ASSERT_NE(r, nullptr);
    ExpectNear(r->bounds().center, expected.center);
    ExpectNear(r->bounds().extents, expected.extents);
  }
}

TEST(RenderTextMesh, AnchorsPickTheBoxPointAtTheOrigin) {
  const std::pair<TextAnchor, Vector2> cases[] = {{TextAnchor::UpperLeft, {0, 1}},
                                                  {TextAnchor::MiddleCenter, {0.5f, 0.5f}},
                                                  {TextAnchor::LowerRight, {1, 0}},
                                                  {TextAnchor::UpperRight, {1, 1}},
                                                  {TextAnchor::MiddleLeft, {0, 0.5f}}};
  // A pivot is a fraction of the text box counted from its lower-left corner: x grows to the right
  // and y upwards, so UpperLeft is (0, 1).
  for (auto& [anchor, pivot] : cases) EXPECT_EQ(TextMesh::Pivot(anchor), pivot);
}

// What one camera collects, checked without a device.
class RenderCollect : public ::testing::Test {
 protected:
  // The mask -33 has every bit set except bit 5 (-33 is ~32), so the camera sees all layers but
  // layer 5. The four blended objects have different z values that do not follow their order in
  // the scene, so a list left in scene order would be noticed. If the load fails, GoogleTest skips
  // the test body.
  void SetUp() override {
    ASSERT_EQ(t.Load(R"([
      {"name": "Cam", "position": [0, 0, -10], "components": [
        {"type": "Camera", "orthographic": true, "cullingMask": -33}]},
      {"name": "Near", "position": [0, 0, -1], "components": [
        {"type": "SpriteRenderer", "sprite": "builtin:Circle", "flipX": true,
         "color": [1, 0, 0, 0.5]}]},
      {"name": "Far", "position": [0, 0, 5], "components": [
        {"type": "SpriteRenderer", "sprite": "builtin:Square", "sortingOrder": 2}]},
      {"name": "OnLayer5", "layer": 5, "components": [{"type": "MeshRenderer"}]},
      {"name": "Box", "position": [1, 0, 0], "components": [
        {"type": "MeshRenderer", "mesh": "Sphere", "material": {"color": [0, 0, 1]}}]},
      {"name": "Off", "components": [{"type": "MeshRenderer", "enabled": false}]},
      {"name": "Hidden", "active": false, "components": [{"type": "MeshRenderer"}]},
      {"name": "Label", "position": [0, 0, 2], "scale": [2, 2, 2], "components": [
        {"type": "TextMesh", "text": "hi", "fontSize": 40, "characterSize": 0.5,
         "anchor": "LowerCenter"}]},
      {"name": "Trail", "position": [10, 0, 0], "components": [
        {"type": "LineRenderer", "useWorldSpace": false, "positions": [[0, 0], [1, 0]],
         "startWidth": 0.2, "widthMultiplier": 3, "startColor": "#00FF00"}]}])"),
              "");
    Camera& cam = t.Get<Camera>("Cam");
    FakeRenderContext context(cam);
    CollectCameraDraw(t.engine, cam, context, list);
  }
  RenderTestEngine t;
  // Filled once in SetUp; the tests only read it, and each test gets a fixture of its own.
  render_backend::DrawList list;
};

TEST_F(RenderCollect, TheCullingMaskAndEnabledFlagsChooseWhatIsDrawn) {
  // Layer 5 is masked out; the disabled renderer and the inactive object draw nothing.
  ASSERT_EQ(list.meshes.size(), 1u);
  // FakeRenderContext numbers meshes as kind + 1, so the id tells which built-in mesh was asked
  // for.
  EXPECT_EQ(list.meshes[0].mesh.value,
            static_cast<uint32_t>(render_backend::BuiltinMeshKind::Sphere) + 1);
  EXPECT_EQ(list.meshes[0].colour, glm::vec4(0, 0, 1, 1));
  // glm matrices are stored by column, and column 3 holds the translation, here Box's position.
  EXPECT_EQ(list.meshes[0].model[3], glm::vec4(1, 0, 0, 1));
}

TEST_F(RenderCollect, BlendedItemsComeFarToNear) {
  // The distances from the camera are 15 for Far, 12 for Label, 10 for Trail and 9 for Near.
  ASSERT_EQ(list.blended.size(), 4u);
  const auto& far = std::get<render_backend::SpriteItem>(list.blended[0]);
  // Far has the highest sorting order yet comes first: collecting sorts these by depth and passes
  // the sorting order along in the item.
  EXPECT_EQ(far.sortingOrder, 2);
  EXPECT_TRUE(std::holds_alternative<render_backend::TextItem>(list.blended[1]));
  // Trail at z 0, then Near at z −1, nearest to the camera at z −10.
  EXPECT_TRUE(std::holds_alternative<render_backend::LineItem>(list.blended[2]));
  const auto& near = std::get<render_backend::SpriteItem>(list.blended[3]);
  // 77 is the id FakeRenderContext gives every sprite.
  EXPECT_EQ(near.texture.value, 77u);
  EXPECT_EQ(near.colour, glm::vec4(1, 0, 0, 0.5f));
  EXPECT_EQ(near.uvRect, glm::vec4(1, 0, 0, 1));  // flipped in x by its texture coordinates
}

// Label's scale works out as 0.5 / 10 × 2 = 0.1 world units per layout pixel.
TEST_F(RenderCollect, TextAndLinesCarryTheirSettings) {
  const auto& text = std::get<render_backend::TextItem>(list.blended[1]);
  EXPECT_EQ(text.text, "hi");
  EXPECT_EQ(text.style.pixelSize, 40);
  EXPECT_EQ(text.pivot, glm::vec2(0.5f, 0));
  // Each layout pixel is characterSize / 10 world units, times the object's scale.
  EXPECT_NEAR(text.model[0][0], 0.1f, 1e-6f);
  const auto& line = std::get<render_backend::LineItem>(list.blended[2]);
  // The start width times the multiplier: 0.2 × 3 = 0.6.
  EXPECT_NEAR(line.width, 0.6f, 1e-6f);
  EXPECT_EQ(line.colour, glm::vec4(0, 1, 0, 1));
  ASSERT_EQ(line.points.size(), 2u);
  EXPECT_EQ(line.points[1], glm::vec3(11, 0, 0));  // local points placed by the transform
}

}  // namespace
}  // namespace lancers::test
