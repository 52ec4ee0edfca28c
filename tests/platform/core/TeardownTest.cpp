#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ObjectCloner.h"
#include "platform/core/ObjectLookup.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/RegisterPhysicsTypes.h"
#include "platform/system/LogCapture.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RegisterUiTypes.h"
#include "platform/ui/UiNode.h"
#include "tests/platform/core/CoreTestTypes.h"

namespace lancers::test {
namespace {

// What each probe saw from its OnDestroy, as "label: what".
std::vector<std::string>& Seen() {
  static std::vector<std::string> seen;
  return seen;
}

// Does every lookup game code may do while it is being torn down.
class TeardownProbe : public Behaviour {
 public:
  std::string label;
  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.Field("label", &TeardownProbe::label);
  }
  bool quiet = false;  // copies made by a probe stay silent, or they would copy themselves
  void Awake() override { quiet = gameObject().name.find("(Clone)") != std::string::npos; }
  void OnDestroy() override {
    if (quiet) return;
    auto say = [this](const std::string& what) { Seen().push_back(label + ": " + what); };
    for (const char* name : {"Kept", "OldBox", "New"})
      if (GameObject::Find(name)) say(std::string("finds ") + name);
    for (Recorder* r : FindObjectsOfType<Recorder>()) say("recorder " + r->label);
    if (Recorder* first = FindObjectOfType<Recorder>()) say("first recorder " + first->label);
    for (Vector2 point : {Vector2(0, 0), Vector2(5, 0)})
      if (Collider2D* hit = Physics2D::OverlapPoint(point))
        say("touches " + hit->gameObject().name);
    if (Engine* e = Engine::Current()) {
      if (Graphic* top = RaycastScreenUi(*e, {540, 960})) say("ui " + top->gameObject().name);
      if (!CollectScreenUi(*e, 1080, 1920).empty()) say("ui nodes");
    }
    // A copy made now lands beside its maker and goes with it.
    GameObject* copy = Instantiate(gameObject());
    if (copy && copy->scene() == gameObject().scene()) say("copy beside me");
    if (GameObject* kept = GameObject::Find("Kept")) Instantiate(*kept);
  }
};

struct TeardownEngine : TestEngine {
  TeardownEngine() {
    RegisterPhysicsTypes(engine.registry());
    RegisterUiTypes(engine.registry());
    engine.registry().Register<TeardownProbe>("TeardownProbe");
    engine.screen().width = 1080;
    engine.screen().height = 1920;
    Seen().clear();
  }
};

// An old-scene probe beside a collider and a full-screen image, and an object that is kept across
// loads with a probe of its own.
const char* kOld = R"({"name": "Old", "objects": [
  {"name": "Kept", "components": [{"type": "Recorder", "label": "kept"},
    {"type": "TeardownProbe", "label": "kept"}]},
  {"name": "Probe", "components": [{"type": "TeardownProbe", "label": "old"}]},
  {"name": "OldBox", "components": [
    {"type": "BoxCollider2D", "size": [1, 1]}, {"type": "Recorder", "label": "old"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Cover", "components": [
      {"type": "RectTransform", "sizeDelta": [2000, 3000]}, {"type": "Image"}]}]}
]})";

const char* kNew = R"({"name": "New", "objects": [
  {"name": "New", "components": [{"type": "Recorder", "label": "new"}]}]})";

std::vector<std::string> SeenBy(const std::string& label) {
  std::vector<std::string> out;
  for (auto& s : Seen())
    if (s.rfind(label + ": ", 0) == 0) out.push_back(s.substr(label.size() + 2));
  return out;
}

void LoadOld(TeardownEngine& t) {
  ASSERT_EQ(t.LoadJson(kOld), "");
  DontDestroyOnLoad(*t.Find("Kept"));
  // A collider that lives in the kept objects' own world from the start.
  GameObject* box = t.engine.persistentScene().CreateGameObject("KeptBox");
  box->transform().SetPosition({5, 0, 0});
  box->AddComponent<BoxCollider2D>();
  t.Frames(2);  // a physics step places the colliders
  // The world itself answers before any teardown.
  ASSERT_NE(Physics2D::OverlapPoint({0, 0}), nullptr);
  ASSERT_NE(Physics2D::OverlapPoint({5, 0}), nullptr);
  ASSERT_NE(RaycastScreenUi(t.engine, {540, 960}), nullptr);
}

TEST(CoreTeardown, LookupsFromAnOldSceneSeeOnlyTheKeptObjectsDuringASwitch) {
  TeardownEngine t;
  LoadOld(t);
  Ref<GameObject> kept(t.engine.persistentScene().FindByPath("Kept"));
  ASSERT_EQ(t.engine.scenes().LoadSceneFromJson(Json::parse(kNew), "new.json"), std::nullopt);

  // Neither the scene on its way out nor the one not yet built; the kept objects all along.
  EXPECT_EQ(SeenBy("old"),
            (std::vector<std::string>{"finds Kept", "recorder kept", "first recorder kept",
                                      "touches KeptBox", "copy beside me"}));
  EXPECT_TRUE(SeenBy("kept").empty());
  // The copies went with the old scene: the new one holds only what its file says.
  ASSERT_EQ(t.engine.activeScene().roots().size(), 1u);
  EXPECT_EQ(t.engine.activeScene().roots()[0]->name, "New");
  EXPECT_EQ(t.engine.persistentScene().roots().size(), 2u);
  EXPECT_TRUE(kept);
  EXPECT_NE(std::find(Calls().begin(), Calls().end(), "kept.OnDestroy"), Calls().end())
      << "the copy of the kept object made during the teardown was destroyed with it";
  t.Frames(2);
}

TEST(CoreTeardown, LookupsAtShutdownSeeTheKeptObjectsThenNothing) {
  {
    TeardownEngine t;
    LoadOld(t);
  }
  EXPECT_EQ(SeenBy("old"),
            (std::vector<std::string>{"finds Kept", "recorder kept", "first recorder kept",
                                      "touches KeptBox", "copy beside me"}));
  EXPECT_EQ(SeenBy("kept"), (std::vector<std::string>{"copy beside me"}));
}

// Destroys itself on the way out and makes another of itself each time.
class Breeder : public Behaviour {
 public:
  static inline int made = 0;
  void OnDestroy() override {
    ++made;
    gameObject().scene()->CreateGameObject("Again")->AddComponent<Breeder>();
  }
};

TEST(CoreTeardown, ObjectsThatKeepBreedingOnTheWayOutStillEndTheTeardown) {
  TeardownEngine t;
  t.engine.registry().Register<Breeder>("Breeder");
  Breeder::made = 0;
  LogCapture log;
  t.engine.activeScene().CreateGameObject("First")->AddComponent<Breeder>();
  ASSERT_EQ(t.engine.scenes().LoadSceneFromJson(Json::parse(kNew), "new.json"), std::nullopt);
  EXPECT_GT(Breeder::made, 1);
  EXPECT_LT(Breeder::made, 1000);
  EXPECT_EQ(t.engine.activeScene().roots().size(), 1u);
  EXPECT_TRUE(log.Contains("kept making objects while it was unloaded"));
}

}  // namespace
}  // namespace lancers::test
