#pragma once
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/ui/RegisterUiTypes.h"
#include "tests/support/SceneTestEngine.h"

namespace lancers::test {

// A scene component with operations for button bindings to call.
class Counter : public Behaviour {
 public:
  int count = 0;
  std::string said;
  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.Field("count", &Counter::count)
        .Op("Bump", &Counter::Bump)
        .Op("Add", &Counter::Add)
        .Op("Say", &Counter::Say);
  }
  void Bump() { ++count; }
  void Add(int n) { count += n; }
  void Say(const std::string& s) { said = s; }
};

// A headless engine with the UI types, a fixed screen and input that turns over every frame.
struct UiTestEngine : SceneTestEngine {
  explicit UiTestEngine(int width = 1080, int height = 1920) {
    RegisterUiTypes(engine.registry());
    engine.registry().Register<Counter>("Counter");
    engine.screen().width = width;
    engine.screen().height = height;
    engine.AddPhaseHook(FramePhase::Input, [this] { engine.input().BeginFrame(); });
  }
  void Frame() { engine.Frame(1.0f / 60); }
  // A press at `down` in one frame and a release at `up` in the next.
  void Tap(Vector2 down, Vector2 up) {
    engine.input().PointerDown(down);
    Frame();
    engine.input().PointerMove(up);
    engine.input().PointerUp();
    Frame();
  }
  void Tap(Vector2 at) { Tap(at, at); }
};

}  // namespace lancers::test
