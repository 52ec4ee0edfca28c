#pragma once
#include <string>
#include <vector>

#include "platform/RegisterPlatformTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "services/ADManager.h"
#include "services/AdHost.h"
#include "services/MyAD.h"
#include "services/PushItem.h"
#include "services/RegisterServicesTypes.h"
#include "tests/support/SceneTestEngine.h"

namespace lancers::test {

// Which completions ran, as "<object>:<placement>", in the order they ran. Shared by every
// Asker so that completions of a scene that is gone would show up too.
inline std::vector<std::string>& Completions() {
  static std::vector<std::string> list;
  return list;
}

// A component that asks for rewarded videos, as the game's screens do.
class Asker : public Behaviour {
 public:
  int taps = 0;
  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.Field("taps", &Asker::taps).Op("Ask", &Asker::Ask).Op("Tap", &Asker::Tap);
  }
  void Ask(const std::string& placement) {
    const std::string name = gameObject().name;
    MyAD::OpenVideo(placement, *this, [this, name, placement](bool watched) {
      Completions().push_back(name + ":" + placement + (watched ? "" : ":false"));
      ++rewards;
    });
  }
  void Tap() { ++taps; }
  int rewards = 0;
};

// Stands in for the screens' cross-promotion widget: passes the flag to the item below it.
class FakeHutui : public Behaviour {
 public:
  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.Op("SetVisible", &FakeHutui::SetVisible);
  }
  void SetVisible(bool isShow) {
    for (PushItem* item : gameObject().GetComponentsInChildren<PushItem>())
      item->SetVisible(isShow);
  }
};

// A headless engine with the engine's and the services' types, the fixture scene's helpers,
// input that turns over every frame and the given ad answer for the run.
struct ServicesTestEngine : SceneTestEngine {
  explicit ServicesTestEngine(AdAnswer answer = AdAnswer::Decline) {
    RegisterPlatformTypes(engine.registry());
    RegisterServicesTypes(engine.registry());
    engine.registry().Register<Asker>("Asker");
    engine.registry().Register<FakeHutui>("MyHutui");
    engine.Service<AdHostChoice>().answer = answer;
    engine.AddPhaseHook(FramePhase::Input, [this] { engine.input().BeginFrame(); });
    Completions().clear();
  }
  void Load(const std::string& scene = "AdsCorner") {
    auto error = engine.scenes().LoadSceneNow(scene);
    ASSERT_FALSE(error) << *error;
  }
  Asker& asker(const std::string& name) { return *Find(name)->GetComponent<Asker>(); }
  void Frame(float dt = 1.0f / 60) { engine.Frame(dt); }
};

}  // namespace lancers::test
