/*
 * Checks how screen points, fingers and keys become clicks, slider values and typed text. The
 * tests load the one JSON scene in kScene, mostly queue input by screen position, run frames so
 * that the event system routes it, and then read what the controls did. Clicks on the Fight button
 * are counted in two ways: by the scene's bindings on the Counter component and by a listener
 * added in code. Queued input takes effect when a frame, or a direct BeginFrame, turns it over.
 * The last tests start one step earlier, from SDL events.
 */
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ClickByPath.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/window/SdlEventTranslator.h"
#include "tests/platform/ui/UiTestEngine.h"

namespace lancers::test {
namespace {

// Screen 1080 x 1920 at canvas scale 1, so reference units are pixels; centre (540, 960).
// Fight spans x 440..640, y 910..1010; Locked is 400 above it; Panel 400 below it is a plain
// image; the overlay canvas (drawn later by sortingOrder though listed first) covers Shared.
const char* kScene = R"({"name": "Ui", "objects": [
  {"name": "Overlay", "components": [{"type": "Canvas", "sortingOrder": 5}], "children": [
    {"name": "Top", "position": [300, -600], "components": [{"type": "Image"}]}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Fight", "components": [
      {"type": "RectTransform", "sizeDelta": [200, 100]}, {"type": "Image"},
      {"type": "Button", "onClick": [{"target": "Counter", "method": "Counter.Bump"},
                                     {"target": "Counter", "method": "Counter.Say", "argument": "go"}]}],
     "children": [{"name": "Label", "components": [
       {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
       {"type": "Text", "text": "FIGHT"}]}]},
    {"name": "Locked", "position": [0, 400], "components": [
      {"type": "RectTransform", "sizeDelta": [200, 100]}, {"type": "Image"},
      {"type": "Button", "interactable": false,
       "onClick": [{"target": "Counter", "method": "Counter.Add", "argument": 10}]}]},
    {"name": "Panel", "position": [0, -400], "components": [{"type": "Image"}]},
    {"name": "Below", "position": [300, -600], "components": [{"type": "Image"}]},
    {"name": "Under", "position": [-300, -600], "components": [{"type": "Image"}]},
    {"name": "Over", "position": [-300, -600], "components": [{"type": "Image"}]},
    {"name": "Ghost", "position": [0, -800], "components": [{"type": "Image", "raycastTarget": false}]},
    {"name": "Ink", "position": [0, 600], "components": [
      {"type": "RectTransform", "sizeDelta": [400, 40]}, {"type": "Image"},
      {"type": "Slider", "maxValue": 10, "value": 50, "fillRect": "Canvas/Ink/Fill"}],
     "children": [{"name": "Fill", "components": [{"type": "RectTransform",
       "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Image"}]}]},
    {"name": "Name", "position": [0, -200], "components": [
      {"type": "RectTransform", "sizeDelta": [300, 60]}, {"type": "Image"},
      {"type": "InputField", "characterLimit": 3, "textComponent": "Canvas/Name/Label"}],
     "children": [{"name": "Label", "components": [{"type": "Text", "raycastTarget": false}]}]}]},
  {"name": "Events", "components": [{"type": "EventSystem"}]},
  {"name": "Counter", "components": [{"type": "Counter"}]}]})";

// Points in screen pixels, y counted from the bottom: kLocked is 960 + 400 and kPanel 960 - 400.
// kWorld stands for a press beside the UI, since no graphic that takes raycasts lies there; the
// nearest one, Ghost at y 160, has raycastTarget off.
constexpr Vector2 kFight{540, 960}, kLocked{540, 1360}, kWorld{540, 100}, kPanel{540, 560};

// Loads the scene, finds the counter, adds the listener and runs one frame, so a test starts with
// a scene that has already been through an update. The listener captures this, so a Fixture must
// stay where it was built; after a copy or move it would still count into the old object.
struct Fixture {
  UiTestEngine t;
  Counter* counter = nullptr;
  int listened = 0;
  Fixture() {
    EXPECT_EQ(t.LoadJson(kScene), "");
    counter = t.Find("Counter")->GetComponent<Counter>();
    t.Find("Canvas/Fight")->GetComponent<Button>()->onClick.Subscribe([this] { ++listened; });
    t.Frame();
  }
  // Looks the event system up anew on each call, as the current one can change during a test. The
  // result is dereferenced, so an enabled event system must exist.
  EventSystem& events() { return *EventSystem::current(); }
  // Gives the name of the graphic hit at this point, or an empty string on a miss, so a miss shows
  // up as an ordinary mismatch in EXPECT_EQ.
  std::string HitName(Vector2 at) {
    Graphic* g = events().RaycastAt(at);
    return g ? g->gameObject().name : "";
  }
};

// The count runs as follows: the first tap calls Bump for 1, the three split taps add nothing, and
// Locked adds its argument 10 once it is interactable, giving 11. The listener sits on Fight
// alone, so it goes from 1 to 2 with the final tap inside one frame.
TEST(UiEventSystem, ClickNeedsPressAndReleaseOnTheSameInteractableControl) {
  Fixture f;
  f.t.Tap(kFight);  // lands on the label: the button above it is the control
  EXPECT_EQ(f.counter->count, 1);
  EXPECT_EQ(f.counter->said, "go");
  EXPECT_EQ(f.listened, 1);

  f.t.Tap(kFight, kWorld);  // released elsewhere
  f.t.Tap(kWorld, kFight);  // pressed elsewhere
  f.t.Tap(kFight, kPanel);  // released on a graphic that is no control
  EXPECT_EQ(f.counter->count, 1);

  f.t.Tap(kLocked);  // not interactable
  EXPECT_EQ(f.counter->count, 1);
  // The same tap at the same place clicks after this, so it was the flag alone that held the
  // earlier one back.
  f.t.Find("Canvas/Locked")->GetComponent<Button>()->interactable = true;
  f.t.Tap(kLocked);
  EXPECT_EQ(f.counter->count, 11);

  // Press and release inside one frame (a quick tap from a script) clicks too.
  f.t.engine.input().PointerDown(kFight);
  // The release carries no position of its own, so it counts at kFight, where the press left the
  // pointer. Both wait for the single Frame below.
  f.t.engine.input().PointerUp();
  f.t.Frame();
  EXPECT_EQ(f.listened, 2);
}

// Mouse and fingers are tracked apart: with no argument the query is about the mouse, with an id
// about that finger. Here the mouse is on Fight, finger 7 on Panel and finger 8 over empty space,
// all at once. Panel counts as UI although it is a plain image.
TEST(UiEventSystem, PointerOverControlForMouseAndFingers) {
  Fixture f;
  Input& input = f.t.engine.input();
  input.PointerMove(kFight);
  input.TouchEvent(7, TouchPhase::Began, kPanel);
  input.TouchEvent(8, TouchPhase::Began, kWorld);
  input.BeginFrame();  // the current input state, read mid-frame
  EXPECT_TRUE(f.events().IsPointerOverGameObject());
  EXPECT_TRUE(f.events().IsPointerOverGameObject(7));
  EXPECT_FALSE(f.events().IsPointerOverGameObject(8));
  EXPECT_FALSE(f.events().IsPointerOverGameObject(9));  // no such finger

  input.PointerMove({540, 160});  // Ghost: a graphic that is not a raycast target
  input.BeginFrame();
  EXPECT_FALSE(f.events().IsPointerOverGameObject());

  // No input is turned over between hiding the panel and asking again, so the answer has to follow
  // the scene as it is now, not where the finger was found before.
  f.t.Find("Canvas/Panel")->SetActive(false);
  EXPECT_FALSE(f.events().IsPointerOverGameObject(7));
}

// The drawing asks, after the event system has run, whether this frame's press or release
// landed on a control. A click that hides its own button must still count as landing on it.
TEST(UiEventSystem, ReleaseOnAButtonThatHidesItselfStillCountsAsOverTheUi) {
  for (bool finger : {false, true}) {
    SCOPED_TRACE(finger ? "finger" : "mouse");
    Fixture f;
    GameObject* fight = f.t.Find("Canvas/Fight");
    // Runs in the release frame along with the fixture's own listener, so the button is already
    // inactive when the hook below asks.
    fight->GetComponent<Button>()->onClick.Subscribe([fight] { fight->SetActive(false); });
    std::vector<bool> over;
    // The mouse is asked about with id -1; 4 matches the finger sent below.
    const int64_t id = finger ? 4 : -1;
    // Added after the fixture's own frame, so over gets one entry for each of the three frames run
    // below.
    f.t.engine.AddPhaseHook(FramePhase::AfterUpdate,
                            [&] { over.push_back(f.events().IsPointerOverGameObject(id)); });
    Input& input = f.t.engine.input();
    if (finger) {
      input.TouchEvent(4, TouchPhase::Began, kFight);
      f.t.Frame();
      input.TouchEvent(4, TouchPhase::Ended, kFight);
      f.t.Frame();
    } else {
      f.t.Tap(kFight);
    }
    f.t.Frame();  // the pointer rests where the button was
    EXPECT_EQ(f.listened, 1);
    EXPECT_FALSE(fight->activeSelf());
    // True for the press, true for the release although the button hid itself in that frame, then
    // false, because the mouse now rests on nothing or the finger has gone.
    EXPECT_EQ(over, (std::vector<bool>{true, true, false}));
  }
}

// The release finds the button inactive, and showing it again must not bring the click back, so
// listened is still 0 after the extra frame. The tap at the end shows that the abandoned press
// leaves nothing behind that would block the next click.
TEST(UiEventSystem, ControlHiddenBetweenPressAndReleaseDoesNotClick) {
  Fixture f;
  Input& input = f.t.engine.input();
  input.PointerDown(kFight);
  f.t.Frame();
  f.t.Find("Canvas/Fight")->SetActive(false);
  input.PointerUp();
  f.t.Frame();
  f.t.Find("Canvas/Fight")->SetActive(true);
  f.t.Frame();
  EXPECT_EQ(f.listened, 0);
  f.t.Tap(kFight);
  EXPECT_EQ(f.listened, 1);
}

TEST(UiEventSystem, TopMostGraphicWins) {
  Fixture f;
  EXPECT_EQ(f.HitName({840, 360}), "Top");   // higher sortingOrder beats a later canvas
  EXPECT_EQ(f.HitName({240, 360}), "Over");  // later sibling on top
  // With -1 the overlay falls behind the other canvas, which sets no sortingOrder, so Below, at
  // the same place there, is hit instead of Top. No frame runs before the check, so the raycast
  // has to read the order afresh.
  f.t.Find("Overlay")->GetComponent<Canvas>()->sortingOrder = -1;
  EXPECT_EQ(f.HitName({840, 360}), "Below");
  EXPECT_EQ(f.HitName(kFight), "Label");  // a child draws over its parent
}

TEST(UiEventSystem, SliderClampsRoundsAndFills) {
  Fixture f;
  auto* slider = f.t.Find("Canvas/Ink")->GetComponent<Slider>();
  EXPECT_FLOAT_EQ(slider->value(), 10);  // the scene's 50 is clamped to maxValue
  std::vector<float> seen;
  // Subscribed after the load, so the clamping of the scene's 50 is not among the recorded
  // changes.
  slider->onValueChanged.Subscribe([&](float v) { seen.push_back(v); });
  struct Case {
    float set, expect;
  } cases[] = {{15, 10}, {-3, 0}, {2.5f, 2.5f}, {2.5f, 2.5f}};
  for (const Case& c : cases) {
    slider->SetValue(c.set);
    EXPECT_FLOAT_EQ(slider->value(), c.expect) << c.set;
  }
  // 15 leaves 10 unchanged, −3 gives 0, the first 2.5 changes it, the second does not.
  EXPECT_EQ(seen, (std::vector<float>{0, 2.5f}));
  auto* fill = f.t.Find("Canvas/Ink/Fill")->GetComponent<RectTransform>();
  // The slider shows its value by moving the fill's right anchor: 2.5 of 10 is 0.25, and a quarter
  // of the 400 px bar is the 100 px width checked next.
  EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.25f);
  EXPECT_NEAR(fill->ScreenRect().z, 100, 1e-3);

  slider->SetWholeNumbers(true);
  EXPECT_FLOAT_EQ(slider->value(), 3);  // 2.5 rounds half away from zero
  // Lowering the maximum pulls the value down with it, from 3 to 2.
  slider->SetMaxValue(2);
  EXPECT_FLOAT_EQ(slider->value(), 2);
  // Both settings have to go back before the tap: whole numbers would round the 7.5, and a maximum
  // of 2 would turn the same point into 1.5.
  slider->SetWholeNumbers(false);
  slider->SetMaxValue(10);

  // Pressing at three quarters of the bar's width sets the value there.
  f.t.Tap({340 + 300, 1560});
  // The bar is 400 px wide around x 540, so it starts at 340, and (640 - 340) / 400 of 10 is 7.5.
  EXPECT_FLOAT_EQ(slider->value(), 7.5f);
}

TEST(UiEventSystem, InputFieldTypesWhileSelectedWithinItsLimit) {
  Fixture f;
  auto* field = f.t.Find("Canvas/Name")->GetComponent<InputField>();
  std::vector<std::string> seen;
  field->onValueChanged.Subscribe([&](const std::string& s) { seen.push_back(s); });
  // Text set from code is cut to the limit of 3 as well, and the label named by textComponent
  // shows the cut text at once, without a frame.
  field->SetText("12345");
  EXPECT_EQ(field->text(), "123");
  EXPECT_EQ(f.t.Find("Canvas/Name/Label")->GetComponent<Text>()->text, "123");

  Input& input = f.t.engine.input();
  input.KeyEvent("Backspace", true);
  f.t.Frame();  // not selected: keys do nothing
  EXPECT_EQ(field->text(), "123");

  f.t.Tap({540, 760});
  EXPECT_EQ(f.events().selected(), field);
  // The key is still down from the ignored press, so it is let go first. The next press is then a
  // new one and removes the 3.
  input.KeyEvent("Backspace", false);
  f.t.Frame();
  input.KeyEvent("Backspace", true);
  f.t.Frame();
  input.KeyEvent("7", true);
  f.t.Frame();
  EXPECT_EQ(field->text(), "127");
  // One entry for each change: the cut text from SetText, the deletion and the typed 7. The early
  // Backspace left no entry, neither before the field was selected nor while it was held during
  // the tap.
  EXPECT_EQ(seen, (std::vector<std::string>{"123", "12", "127"}));

  f.t.Tap(kWorld);  // a press elsewhere deselects
  EXPECT_EQ(f.events().selected(), nullptr);
}

// ClickByPath answers with an empty string when it clicked and with the reason when it did not.
TEST(UiEventSystem, ClickByPathReportsWhyItCouldNotClick) {
  Fixture f;
  f.t.Find("Canvas/Panel")->SetActive(false);
  struct Case {
    const char* path;
    const char* expect;
  } cases[] = {
      {"Canvas/Nope", "no object at path \"Canvas/Nope\""},
      {"Canvas/Panel", "\"Canvas/Panel\" is not active"},
      {"Counter", "\"Counter\" has no Button"},
      {"Canvas/Locked", "the Button of \"Canvas/Locked\" is not interactable"},
      {"Canvas/Fight", ""},
  };
  // Fight is the one path that clicks, which is why the count is 1 afterwards. A click getting
  // through to Locked would have added 10.
  for (const Case& c : cases) EXPECT_EQ(ClickByPath(f.t.engine, c.path), c.expect) << c.path;
  EXPECT_EQ(f.counter->count, 1);
  f.t.Find("Canvas/Fight")->GetComponent<Button>()->SetEnabled(false);
  EXPECT_EQ(ClickByPath(f.t.engine, "Canvas/Fight"), "the Button of \"Canvas/Fight\" is disabled");
}

// The second system is added while Events is current and stays idle. Once Events goes inactive the
// second takes over, and the next tap is routed through it.
TEST(UiEventSystem, OnlyTheCurrentOfTwoEventSystemsRoutes) {
  Fixture f;
  GameObject* second = f.t.engine.activeScene().CreateGameObject("MoreEvents");
  second->AddComponent<EventSystem>();
  f.t.Tap(kFight);
  EXPECT_EQ(f.listened, 1);  // not twice

  f.t.Find("Events")->SetActive(false);
  EXPECT_EQ(EventSystem::current().get(), second->GetComponent<EventSystem>());
  f.t.Tap(kFight);
  EXPECT_EQ(f.listened, 2);
}

// Uses the bare engine, as Fixture would load the scene before the first check. That check also
// needs the event systems of engines from earlier tests in the same process to be gone from
// current().
TEST(UiEventSystem, CurrentIsTheEnabledEventSystem) {
  UiTestEngine t;
  EXPECT_EQ(EventSystem::current(), nullptr);
  ASSERT_EQ(t.LoadJson(kScene), "");
  ASSERT_NE(EventSystem::current(), nullptr);
  t.Find("Events")->SetActive(false);
  EXPECT_EQ(EventSystem::current(), nullptr);
}

// What the window sees of the mouse and keys, as SDL events in window coordinates (rows
// from the top), passed through the translator into the input as a run does.
struct SdlFrame {
  std::vector<SDL_Event> events;
};

// Builds a mouse event from a point counted from the bottom. SDL rows count from the top, so y is
// flipped: 960 becomes 1920 - 1 - 960 = 959. Motion and button data are different members of the
// SDL_Event union, so the type decides which is filled; any type but motion is taken as a left
// button event.
SDL_Event SdlMouse(Uint32 type, Vector2 at) {
  SDL_Event e{};
  e.type = type;
  const int x = int(at.x), y = 1920 - 1 - int(at.y);
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

// Names the key by its key code alone, with no scancode filled in.
SDL_Event SdlKey(Uint32 type, SDL_Keycode key) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  return e;
}

// Plays one window frame: translates its events first, then hands the results to the input and
// runs a single engine frame. Pointer events keep their order among themselves, but keys follow
// after all of them, so a test cannot rely on the order of a key and a click within one frame.
void Feed(Fixture& f, SdlEventTranslator& translator, const SdlFrame& frame) {
  InputEvents out;
  for (const SDL_Event& e : frame.events) translator.Translate(e, out);
  Input& input = f.t.engine.input();
  for (const PointerEvent& p : out.pointer) {
    if (p.phase == PointerEvent::Down) input.PointerDown({p.x, p.y});
    if (p.phase == PointerEvent::Move) input.PointerMove({p.x, p.y});
    if (p.phase == PointerEvent::Up) {
      // PointerUp takes no position, so the pointer is first moved to where the button was
      // released. Without the move a release would count wherever the last event left the pointer.
      input.PointerMove({p.x, p.y});
      input.PointerUp();
    }
  }
  for (const KeyEvent& k : out.keys) input.KeyEvent(k.key, k.down);
  f.t.Frame();
}

TEST(UiEventSystem, WindowClicksWithinOneFrameClickWhereTheyHappened) {
  const SDL_Event overFight = SdlMouse(SDL_MOUSEMOTION, kFight);
  const SDL_Event downFight = SdlMouse(SDL_MOUSEBUTTONDOWN, kFight);
  const SDL_Event upFight = SdlMouse(SDL_MOUSEBUTTONUP, kFight);
  const SDL_Event overWorld = SdlMouse(SDL_MOUSEMOTION, kWorld);
  const SDL_Event downWorld = SdlMouse(SDL_MOUSEBUTTONDOWN, kWorld);
  const SDL_Event upWorld = SdlMouse(SDL_MOUSEBUTTONUP, kWorld);
  // Each SdlFrame is one engine frame's worth of events, and clicks is the total that both the
  // listener and Bump must reach over the whole case.
  struct Case {
    const char* what;
    std::vector<SdlFrame> frames;
    int clicks;
  } cases[] = {
      {"move, press and release in one frame", {{{overFight, downFight, upFight}}}, 1},
      {"press and release with no move", {{{downFight, upFight}}}, 1},
      {"two quick clicks, a frame each", {{{downFight, upFight}}, {{downFight, upFight}}}, 2},
      {"a double click within one frame", {{{downFight, upFight, downFight, upFight}}}, 2},
      {"the second press of a double click comes with the first release",
       {{{downFight}}, {{upFight, downFight}}, {{upFight}}},
       2},
      {"pressed on the button, released off it", {{{downFight, overWorld, upWorld}}}, 0},
      {"pressed off the button, released on it", {{{downWorld, overFight, upFight}}}, 0},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh engine and translator, while one translator serves all frames of a
    // case, so a press in one frame can be completed in a later one. The two sizes are equal, so
    // points pass through unscaled.
    Fixture f;
    SdlEventTranslator translator;
    translator.SetSizes({1080, 1920}, {1080, 1920});
    for (const SdlFrame& frame : c.frames) Feed(f, translator, frame);
    EXPECT_EQ(f.listened, c.clicks) << c.what;
    EXPECT_EQ(f.counter->count, c.clicks) << c.what;
  }
}

// SDLK_AC_BACK is what SDL sends for the Android back button. A press and release in one frame
// must show as both keyDown and keyUp in that frame, or a quick tap on the key would be lost.
TEST(UiEventSystem, BackKeysReachTheInputAsEscapeEvenWithinOneFrame) {
  for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_AC_BACK}) {
    Fixture f;
    SdlEventTranslator translator;
    Feed(f, translator, {{SdlKey(SDL_KEYDOWN, key), SdlKey(SDL_KEYUP, key)}});
    EXPECT_TRUE(f.t.engine.input().keyDown("Escape")) << key;
    EXPECT_TRUE(f.t.engine.input().keyUp("Escape")) << key;
    // A new press without a release: keyDown is true again because the key went up in the frame
    // before, and this time the key is held as well.
    Feed(f, translator, {{SdlKey(SDL_KEYDOWN, key)}});
    EXPECT_TRUE(f.t.engine.input().keyDown("Escape")) << key;
    EXPECT_TRUE(f.t.engine.input().keyHeld("Escape")) << key;
  }
}

}  // namespace
}  // namespace lancers::test
