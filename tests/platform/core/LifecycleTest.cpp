/*
 * Runs small scenes through a TestEngine for a set number of frames and checks when component
 * hooks run: waking, starting, updating, disabling, destroying, reloading and timed calls.
 * Recorder components write entries such as "a.Awake" to the shared Calls() log, and IndexOf turns
 * an entry into its place there, so the order of hooks becomes a comparison of numbers. The log
 * grows from frame to frame, so some tests clear it just before the phase they ask about.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/ObjectCloner.h"
#include "tests/platform/core/CoreTestTypes.h"

namespace lancers::test {
namespace {

// Only the first occurrence counts, so a repeated hook such as Update is placed by its earliest
// run since the last clear. -1 means the call never happened, which tests check with EXPECT_EQ
// against -1 or EXPECT_GE against 0.
ptrdiff_t IndexOf(const std::string& call) {
  auto& c = Calls();
  auto it = std::find(c.begin(), c.end(), call);
  return it == c.end() ? -1 : it - c.begin();
}

// B stands second in the file although its type runs first, so file order alone cannot satisfy the
// ordering checks.
const char* kThree = R"({"objects": [
  {"name": "A", "components": [{"type": "Recorder", "label": "a"}]},
  {"name": "B", "components": [{"type": "EarlyRecorder", "label": "b"}]},
  {"name": "C", "active": false, "components": [{"type": "Recorder", "label": "c"}]}
]})";

TEST(CoreLifecycle, AwakesBeforeStartsAndStartBeforeUpdateInExecutionOrder) {
  TestEngine t;
  ASSERT_EQ(t.LoadJson(kThree), "");
  t.Frames(1);
  // The early type runs first in every phase; every Awake precedes every Start.
  EXPECT_LT(IndexOf("b.Awake"), IndexOf("a.Awake"));
  EXPECT_LT(IndexOf("a.Awake"), IndexOf("b.Start"));
  EXPECT_LT(IndexOf("b.Start"), IndexOf("a.Start"));
  EXPECT_LT(IndexOf("a.Start"), IndexOf("b.Update"));
  EXPECT_LT(IndexOf("b.Update"), IndexOf("a.Update"));
  // Nothing at all runs on an inactive object.
  EXPECT_EQ(IndexOf("c.Awake"), -1);
  EXPECT_EQ(IndexOf("c.Update"), -1);
}

TEST(CoreLifecycle, InactiveObjectsGetNoUpdatesAndWakeWhenShown) {
  TestEngine t;
  ASSERT_EQ(t.LoadJson(kThree), "");
  t.Frames(2);
  GameObject* c = t.engine.activeScene().FindByPath("C");
  GameObject* a = t.engine.activeScene().FindByPath("A");
  ASSERT_TRUE(c && a);
  Calls().clear();
  a->SetActive(false);
  c->SetActive(true);
  t.Frames(1);
  EXPECT_EQ(IndexOf("a.Update"), -1);
  EXPECT_GE(IndexOf("a.OnDisable"), 0);
  EXPECT_LT(IndexOf("c.Awake"), IndexOf("c.OnEnable"));
  EXPECT_LT(IndexOf("c.Start"), IndexOf("c.Update"));
}

TEST(CoreLifecycle, DisabledBehaviourSkipsUpdatesAndStartWaitsForEnable) {
  TestEngine t;
  ASSERT_EQ(t.LoadJson(R"({"objects": [{"name": "A", "components": [
      {"type": "Recorder", "label": "a", "enabled": false}]}]})"),
            "");
  t.Frames(2);
  EXPECT_GE(IndexOf("a.Awake"), 0);
  EXPECT_EQ(IndexOf("a.Start"), -1);
  auto* r = t.engine.activeScene().FindByPath("A")->GetComponent<Recorder>();
  r->SetEnabled(true);
  t.Frames(1);
  // The log is not cleared in this test: an a.Update from the two disabled frames would stand
  // before a.Start and fail this check.
  EXPECT_LT(IndexOf("a.Start"), IndexOf("a.Update"));
}

TEST(CoreLifecycle, DestroyTakesEffectAtEndOfFrame) {
  TestEngine t;
  ASSERT_EQ(t.LoadJson(kThree), "");
  t.Frames(1);
  GameObject* a = t.engine.activeScene().FindByPath("A");
  Ref<GameObject> ref(a);
  Ref<Recorder> rec(a->GetComponent<Recorder>());
  Destroy(a);
  EXPECT_TRUE(ref);  // still there until the frame ends
  EXPECT_TRUE(ref->IsDestroyRequested());
  Calls().clear();
  t.Frames(1);
  EXPECT_EQ(ref, nullptr);
  EXPECT_EQ(rec, nullptr);
  EXPECT_GE(IndexOf("a.OnDestroy"), 0);
  EXPECT_EQ(t.engine.activeScene().FindByPath("A"), nullptr);
}

TEST(CoreLifecycle, DestroyedSingletonCountsAsAbsent) {
  TestEngine t;
  Ref<Recorder> instance;
  GameObject* o = t.engine.activeScene().CreateGameObject("Manager");
  instance = o->AddComponent<Recorder>();
  EXPECT_TRUE(instance);
  // The test never resets instance by hand: the Ref itself reads as null once its object is gone,
  // in a bool test and in a comparison alike.
  Destroy(o);
  t.Frames(1);
  EXPECT_FALSE(instance);
  EXPECT_TRUE(instance == nullptr);
}

TEST(CoreLifecycle, SceneReloadKeepsOnlyPersistentObjects) {
  TestEngine t;
  std::string dir = std::string(LANCERS_TEST_FIXTURES) + "/assets/scenes/Reload.json";
  ASSERT_FALSE(t.engine.scenes().LoadSceneNow(dir).has_value());
  t.Frames(1);
  GameObject* keep = t.engine.activeScene().FindByPath("Keep");
  GameObject* drop = t.engine.activeScene().FindByPath("Drop");
  ASSERT_TRUE(keep && drop);
  DontDestroyOnLoad(*keep);
  Ref<GameObject> keepRef(keep), dropRef(drop);
  // Clearing the log leaves only the calls of the second load, so the drop.Awake found below must
  // come from the new copy.
  Calls().clear();
  t.engine.scenes().RequestLoad(dir);
  t.Frames(1);
  EXPECT_TRUE(keepRef);
  EXPECT_FALSE(dropRef);
  EXPECT_GE(IndexOf("drop.OnDestroy"), 0);
  EXPECT_EQ(IndexOf("keep.OnDestroy"), -1);
  // The new scene has fresh copies of both, and they woke up.
  EXPECT_NE(t.engine.activeScene().FindByPath("Drop"), nullptr);
  EXPECT_GE(IndexOf("drop.Awake"), 0);
  EXPECT_EQ(t.engine.persistentScene().roots().size(), 1u);
}

TEST(CoreLifecycle, TimedSequencesUseTheirClock) {
  TestEngine t;
  ASSERT_EQ(t.LoadJson(R"({"objects": [
      {"name": "G", "components": [{"type": "Waiter", "seconds": 0.5}]},
      {"name": "R", "components": [{"type": "Waiter", "seconds": 0.5, "realTime": true}]}]})"),
            "");
  // At scale 0 game time stands still, so G's half-second wait makes no progress while R, which
  // counts real time, runs out.
  Time::SetTimeScale(0);
  t.Frames(60);
  auto* game = t.engine.activeScene().FindByPath("G")->GetComponent<Waiter>();
  auto* real = t.engine.activeScene().FindByPath("R")->GetComponent<Waiter>();
  EXPECT_EQ(game->fired, 0);
  EXPECT_EQ(real->fired, 1);
  Time::SetTimeScale(1);
  t.Frames(40);
  EXPECT_EQ(game->fired, 1);
}

TEST(CoreLifecycle, SequencesEndWithTheirOwner) {
  TestEngine t;
  GameObject* o = t.engine.activeScene().CreateGameObject("W");
  o->AddComponent<Waiter>();
  t.Frames(1);
  EXPECT_EQ(t.engine.coroutines().count(), 1u);
  Destroy(o);
  t.Frames(2);
  EXPECT_EQ(t.engine.coroutines().count(), 0u);
}

TEST(CoreLifecycle, InvokeRepeatingCallsByName) {
  TestEngine t;
  GameObject* o = t.engine.activeScene().CreateGameObject("E");
  auto* e = o->AddComponent<Everything>();
  // The first call comes after 0.1 s and the next ones 0.1 s apart: 0.1, 0.2, 0.3, 0.4 and 0.5
  // make five, and the one at 0.6 lies beyond the 31 frames.
  e->InvokeRepeating("Bump", 0.1f, 0.1f);
  t.Frames(31);  // a little over half a second of game time
  EXPECT_EQ(e->count, 5);
  e->CancelInvoke("Bump");
  // Without the cancel these 30 frames would bring about five more calls.
  t.Frames(30);
  EXPECT_EQ(e->count, 5);
  EXPECT_TRUE(o->SendMessage("Add", 10));
  EXPECT_EQ(e->count, 15);
}

}  // namespace
}  // namespace lancers::test
