/*
 * Checks what UI components read from scene JSON and write back. SceneWith puts the component
 * under test on a canvas child, next to an Image, and adds a Counter whose operations button
 * bindings can call. Good scenes are loaded and then pressed, dumped or copied; bad ones must fail
 * to load with an error that begins with the JSON path of the value at fault. No frames are run
 * here: buttons are pressed directly through Press.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "platform/core/ObjectCloner.h"
#include "platform/core/SceneWriter.h"
#include "platform/ui/Button.h"
#include "tests/platform/ui/UiTestEngine.h"

namespace lancers::test {
namespace {

// A canvas with one component on "Canvas/W" (after an Image) and the Counter root.
std::string SceneWith(const std::string& component) {
  // Doubled braces are literal braces to fmt, and the single {} takes the component, whose own
  // braces go in as they are. It lands at components/1 of the child, the index the error tests
  // expect. Counter is listed after the canvas, so a binding to it names an object further down
  // the scene. Plain has no components and serves as a target that lacks a Counter.
  return fmt::format(R"({{"objects": [{{"name": "Canvas", "components": [{{"type": "Canvas"}}],
    "children": [{{"name": "W", "components": [{{"type": "Image"}}, {}]}}]}},
    {{"name": "Counter", "components": [{{"type": "Counter"}}]}}, {{"name": "Plain"}}]}})",
                     component);
}

// One Press runs all three bindings: Add gives 5, Bump makes it 6, and Say stores its text, which
// also shows that non-ASCII arguments arrive unchanged.
TEST(UiSceneData, ButtonBindingsCallRegisteredOperations) {
  UiTestEngine t;
  ASSERT_EQ(t.LoadJson(SceneWith(R"({"type": "Button", "onClick": [
      {"target": "Counter", "method": "Counter.Add", "argument": 5},
      {"target": "Counter", "method": "Counter.Bump"},
      {"target": "Counter", "method": "Counter.Say", "argument": "金币不足"}]})")),
            "");
  auto* button = t.Find("Canvas/W")->GetComponent<Button>();
  EXPECT_TRUE(button->Press());
  auto* counter = t.Find("Counter")->GetComponent<Counter>();
  EXPECT_EQ(counter->count, 6);
  EXPECT_EQ(counter->said, "金币不足");

  // A binding whose target was destroyed is skipped; the rest still run.
  DestroyImmediate(t.Find("Counter"));
  // Invoke reports the lost target as text. All three bindings point at the same destroyed object,
  // so the true from Press below says that the button took the press, not that an operation ran.
  EXPECT_EQ(button->onClickBindings[0].Invoke(), "the binding's target is gone");
  EXPECT_TRUE(button->Press());
}

TEST(UiSceneData, BindingsDumpBackAndFollowCopies) {
  const char* scene = R"({"name": "B", "objects": [{"name": "Dialog", "components": [
      {"type": "Counter"}, {"type": "Canvas"}], "children": [{"name": "Ok", "components": [
      {"type": "Image"}, {"type": "Button", "onClick": [
        {"target": "Dialog", "method": "Counter.Add", "argument": 2}]}]}]}]})";
  UiTestEngine t;
  ASSERT_EQ(t.LoadJson(scene), "");
  // The comparison starts from a dump rather than the source text, because a dump need not match
  // hand-written JSON in layout or fields. Loading it into a second engine and dumping again must
  // give the same string.
  std::string first = SceneWriter::Dump(SceneWriter::WriteScene(t.engine.activeScene(), nullptr));
  {
    UiTestEngine t2;
    ASSERT_EQ(t2.LoadJson(first), "");
    EXPECT_EQ(SceneWriter::Dump(SceneWriter::WriteScene(t2.engine.activeScene(), nullptr)), first);
  }

  // A copy's binding targets the copied dialog, not the original.
  GameObject* copy = Instantiate(*t.Find("Dialog"));
  // Ok is looked up under the copy's own transform, so the copy's button is pressed whatever name
  // the copy got. Add 2 must then show on the copy alone.
  copy->transform().Find("Ok")->GetComponent<Button>()->Press();
  EXPECT_EQ(copy->GetComponent<Counter>()->count, 2);
  EXPECT_EQ(t.Find("Dialog")->GetComponent<Counter>()->count, 0);
}

TEST(UiSceneData, BadValuesAreLoadErrorsAtTheirJsonPath) {
  // The canvas is objects/0, its child children/0 and the component under test components/1. Each
  // case adds the member, and for bindings the index, of the value at fault.
  const std::string at = "test.json: /objects/0/children/0/components/1/";
  // Some values sit just past a limit, such as fontSize 0 where 1 is the least, or outlineWidth 17
  // where 16 is the most. In the list with two bad bindings the error names onClick/0, so the
  // first one is reported.
  struct Case {
    std::string component;
    std::string expect;
  } cases[] = {
      {R"({"type": "Button", "onClick": [{"target": "Counter", "method": "Counter.Nope"}]})",
       at + "onClick/0/method: \"Counter\" has no operation \"Nope\""},
      {R"({"type": "Button", "onClick": [{"target": "Counter", "method": "Nope.Bump"}]})",
       at + "onClick/0/method: unknown component type \"Nope\""},
      {R"({"type": "Button", "onClick": [{"target": "Counter", "method": "Bump"}]})",
       at + "onClick/0/method: a binding method is \"Component.Method\", found \"Bump\""},
      {R"({"type": "Button", "onClick": [{"target": "Counter", "method": "Counter.Add"}]})",
       at + "onClick/0/method: Counter.Add takes an integer argument"},
      {R"({"type": "Button", "onClick": [{"target": "Counter", "method": "Counter.Bump", "argument": 1}]})",
       at + "onClick/0/method: Counter.Bump takes no argument"},
      {R"({"type": "Button", "onClick": [{}, {"target": "Missing", "method": "Counter.Bump"}]})",
       at + "onClick/0: a call binding needs \"target\" and \"method\""},
      {R"({"type": "Button", "onClick": [{"target": "Missing", "method": "Counter.Bump"}]})",
       at + "onClick/0/target: no object at path \"Missing\""},
      {R"({"type": "Button", "onClick": [{"target": "Plain", "method": "Counter.Bump"}]})",
       at + "onClick/0/target: the target \"Plain\" has no \"Counter\" component"},
      {R"({"type": "Button", "onClick": [{"target": "Counter", "method": "Counter.Bump", "arg": 1}]})",
       at + "onClick/0/arg: unknown member \"arg\" of a call binding"},
      {R"({"type": "Text", "fontSize": 0})", at + "fontSize: fontSize must be from 1 to 1024"},
      {R"({"type": "Text", "outlineWidth": 17})",
       at + "outlineWidth: outlineWidth must be from 0 to 16"},
      {R"({"type": "Text", "shadowOffset": [1]})", at + "shadowOffset: "},
      {R"({"type": "Button", "pressedScale": 0})",
       at + "pressedScale: pressedScale must be above 0, at most 4"},
      {R"({"type": "Button", "pressedColor": "grey"})", at + "pressedColor: "},
      {R"({"type": "InputField", "characterLimit": -1})",
       at + "characterLimit: characterLimit must not be negative"},
      {R"({"type": "Slider", "fillRect": "Counter"})",
       at + "fillRect: object \"Counter\" has no component of the field's type"},
  };
  for (const Case& c : cases) {
    UiTestEngine t;
    std::string error = t.LoadJson(SceneWith(c.component));
    // Compares just the start of the error, as some cases leave the wording after the path open. A
    // load that wrongly succeeds gives an empty string and fails here too, since no expectation is
    // empty.
    EXPECT_EQ(error.substr(0, c.expect.size()), c.expect) << error;
  }

  // The image's own fields, at components/0.
  const std::string image = "test.json: /objects/0/children/0/components/0/";
  // The border cases add up opposite sides against the 128 px sprite: 100 + 40 = 140, and 64 + 65
  // = 129, one pixel too many. The field read second finds the conflict, so the error is at border
  // in the first case and at sprite in the other.
  struct ImageCase {
    const char* json;
    std::string expect;
  } images[] = {
      {R"({"type": "Image", "sprite": "sprites/missing.png"})",
       image + "sprite: sprite \"sprites/missing.png\""},
      {R"({"type": "Image", "fillAmount": 1.5})",
       image + "fillAmount: fillAmount must be from 0 to 1"},
      {R"({"type": "Image", "fillMethod": "Radial"})",
       image + "fillMethod: unknown value \"Radial\""},
      {R"({"type": "Image", "imageType": "Tiled"})", image + "imageType: unknown value \"Tiled\""},
      {R"({"type": "Image", "border": [0, -1, 0, 0]})",
       image + "border: border must not be negative"},
      {R"({"type": "Image", "sprite": "builtin:Square", "border": [100, 0, 40, 0]})",
       image + "border: border [100, 0, 40, 0] is wider than the sprite (128 x 128 px)"},
      // The check holds whichever of the two fields comes last.
      {R"({"type": "Image", "border": [0, 64, 0, 65], "sprite": "builtin:Square"})",
       image + "sprite: border [0, 64, 0, 65] is wider than the sprite (128 x 128 px)"},
      {R"({"type": "Image", "pixelsPerUnit": 0})",
       image + "pixelsPerUnit: pixelsPerUnit must be above 0"},
  };
  for (const ImageCase& c : images) {
    UiTestEngine t;
    // Written out instead of using SceneWith, whose own Image already takes components/0 and would
    // push the one under test to components/1.
    std::string scene =
        fmt::format(R"({{"objects": [{{"name": "Canvas", "components": [{{"type": "Canvas"}}],
      "children": [{{"name": "W", "components": [{}]}}]}}]}})",
                    c.json);
    std::string error = t.LoadJson(scene);
    EXPECT_EQ(error.substr(0, c.expect.size()), c.expect) << error;
  }
  UiTestEngine t;
  // A single zero is enough to be refused, even beside a valid 10. The object has no name, but the
  // path is built from indexes and still points to it. The whole message is compared here.
  EXPECT_EQ(
      t.LoadJson(
          R"({"objects": [{"components": [{"type": "Canvas", "referenceResolution": [0, 10]}]}]})"),
      "test.json: /objects/0/components/0/referenceResolution: a reference resolution must be "
      "positive");
}

}  // namespace
}  // namespace lancers::test
