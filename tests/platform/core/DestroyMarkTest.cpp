#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/core/CoreTestTypes.h"

namespace lancers::test {
namespace {

// Records every hook as "label.Hook"; in the hook named by `killIn` it destroys `target` (or its
// own object when there is none).
class Killer : public Behaviour {
 public:
  std::string label;
  std::string killIn;
  Ref<GameObject> target;
  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.Field("label", &Killer::label)
        .Field("killIn", &Killer::killIn)
        .Field("target", &Killer::target);
  }
  void Awake() override { Hook("Awake"); }
  void Start() override { Hook("Start"); }
  void FixedUpdate() override { Hook("FixedUpdate"); }
  void Update() override { Hook("Update"); }
  void LateUpdate() override { Hook("LateUpdate"); }
  void OnDestroy() override { Calls().push_back(label + ".OnDestroy"); }

 private:
  void Hook(const std::string& hook) {
    Calls().push_back(label + "." + hook);
    if (hook == killIn) Destroy(target ? target.get() : &gameObject());
  }
};
class EarlyKiller : public Killer {};

struct KillEngine : TestEngine {
  KillEngine() {
    engine.registry().Register<Killer>("Killer");
    engine.registry().Register<EarlyKiller>("EarlyKiller").Order(-100);
  }
  // One fixed step per frame.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(0.02f);
  }
};

std::vector<std::string> CallsOf(const std::string& label) {
  std::vector<std::string> out;
  for (auto& c : Calls())
    if (c.rfind(label + ".", 0) == 0) out.push_back(c.substr(label.size() + 1));
  return out;
}

TEST(CoreDestroyMark, ADuplicateDestroyedInItsOwnAwakeDuringALoadGetsNothingMore) {
  KillEngine t;
  // The switch runs at the end of the frame that asks for it, after that frame's destruction.
  SceneManager::LoadScene("Duplicate");
  t.Steps(1);
  ASSERT_EQ(SceneManager::GetActiveScene().name(), "Duplicate");
  // Gone as the load ends, before any frame of the new scene.
  EXPECT_EQ(GameObject::Find("Duplicate"), nullptr);
  t.Steps(3);
  EXPECT_EQ(CallsOf("dup"), (std::vector<std::string>{"Awake", "OnDestroy"}));
  EXPECT_EQ(CallsOf("keeper").size(), 2u + 3 * 3);  // Awake, Start, then three hooks a frame
}

TEST(CoreDestroyMark, AnObjectMarkedForDestructionGetsNoFurtherFrameHooks) {
  // The early killer destroys the victim (or itself) in one hook; what the victim still gets.
  struct Case {
    const char* killIn;
    bool self;
    std::vector<std::string> victimAfterwards;
  };
  const std::vector<Case> cases = {
      {"Start", false, {"Awake", "OnDestroy"}},
      {"FixedUpdate", false, {"Awake", "Start", "OnDestroy"}},
      {"Update", false, {"Awake", "Start", "FixedUpdate", "OnDestroy"}},
      {"LateUpdate", false, {"Awake", "Start", "FixedUpdate", "Update", "OnDestroy"}},
      // A killer that destroys itself finishes the hook it does it in.
      {"Start", true, {"Awake", "Start", "OnDestroy"}},
      {"FixedUpdate", true, {"Awake", "Start", "FixedUpdate", "OnDestroy"}},
      {"Update", true, {"Awake", "Start", "FixedUpdate", "Update", "OnDestroy"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.killIn) + (c.self ? " (itself)" : ""));
    KillEngine t;
    ASSERT_EQ(
        t.LoadJson(std::string(R"({"objects": [
      {"name": "Victim", "components": [{"type": "Killer", "label": "victim"}]},
      {"name": "Killer", "components": [{"type": "EarlyKiller", "label": "killer", "killIn": ")") +
                   c.killIn + R"(", "target": )" + (c.self ? "null" : R"("Victim")") + "}]}]}"),
        "");
    t.Steps(2);
    EXPECT_EQ(CallsOf(c.self ? "killer" : "victim"), c.victimAfterwards);
  }
}

TEST(CoreDestroyMark, ADelayedDestroyKeepsUpdatingUntilItIsDue) {
  KillEngine t;
  GameObject* o = t.engine.activeScene().CreateGameObject("Later");
  auto* k = o->AddComponent<Killer>();
  k->label = "later";
  Destroy(o, 0.1f);
  t.Steps(3);
  EXPECT_EQ(CallsOf("later").size(), 1u + 3 * 3);  // Start, then three hooks a frame
  t.Steps(3);
  EXPECT_EQ(CallsOf("later").back(), "OnDestroy");
}

}  // namespace
}  // namespace lancers::test
