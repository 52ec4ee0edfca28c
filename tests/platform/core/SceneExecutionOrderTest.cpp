/*
 * Checks that a scene's executionOrder member overrides the order its component types were
 * registered with, for that scene alone. Each test builds its own engine, loads a scene, and
 * judges the outcome by the recorders' shared call log, a scene dump or the load error. The log
 * outlives a load, so it is cleared before a second load whose calls are compared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/SceneWriter.h"
#include "tests/platform/core/CoreTestTypes.h"

namespace lancers::test {
namespace {

// Registered so that A runs before B; the fixture scene turns that round.
class OrderA : public Recorder {};
class OrderB : public Recorder {};

struct OrderEngine : TestEngine {
  OrderEngine() {
    engine.registry().Register<OrderA>("OrderA").Order(-10);
    engine.registry().Register<OrderB>("OrderB").Order(10);
  }
};

// Compares first occurrences, and is false when either call is missing, so a hook that never ran
// cannot pass as ordered.
bool Before(const std::string& first, const std::string& second) {
  auto& c = Calls();
  auto a = std::find(c.begin(), c.end(), first), b = std::find(c.begin(), c.end(), second);
  return a != c.end() && b != c.end() && a < b;
}

TEST(CoreSceneExecutionOrder, TheSceneFileOverridesTheRegisteredOrderInEveryPhase) {
  OrderEngine t;
  ASSERT_FALSE(t.engine.scenes().LoadSceneNow("ExecutionOrder"));
  t.Frames(1);
  for (const char* hook : {".Awake", ".OnEnable", ".Start", ".Update"})
    EXPECT_TRUE(Before(std::string("b") + hook, std::string("a") + hook)) << hook;

  // The same scene without the member: the registered order again, kept objects included.
  DontDestroyOnLoad(*t.Find("A"));
  Json doc = SceneLoader::ReadJsonFile(
      std::string(LANCERS_TEST_FIXTURES) + "/assets/scenes/ExecutionOrder.json", "x");
  doc.erase("executionOrder");
  // The kept A is still alive, so its entry is dropped to avoid a second A.
  doc["objects"].erase(0);
  // Without this, the b-before-a entries of the first load would decide the check below.
  Calls().clear();
  ASSERT_EQ(t.engine.scenes().LoadSceneFromJson(doc, "plain.json"), std::nullopt);
  t.Frames(1);
  EXPECT_TRUE(Before("a.Update", "b.Update"));
}

TEST(CoreSceneExecutionOrder, ADumpWritesTheOrderBackAndReloads) {
  OrderEngine t;
  ASSERT_FALSE(t.engine.scenes().LoadSceneNow("ExecutionOrder"));
  Json dump = SceneWriter::WriteScene(t.engine.activeScene(), &t.engine.persistentScene());
  // Only the override is dumped, not OrderB's registered 10. With 20 in place of -10, OrderA comes
  // after OrderB.
  EXPECT_EQ(dump["executionOrder"], Json::parse(R"({"OrderA": 20})"));
  Calls().clear();
  ASSERT_EQ(t.engine.scenes().LoadSceneFromJson(dump, "dump.json"), std::nullopt);
  EXPECT_TRUE(Before("b.Awake", "a.Awake"));

  // The override must not carry over into the next scene.
  ASSERT_EQ(t.LoadJson(R"({"objects": []})"), "");
  EXPECT_FALSE(SceneWriter::WriteScene(t.engine.activeScene(), nullptr).contains("executionOrder"));
}

TEST(CoreSceneExecutionOrder, BadOrdersAreLoadErrorsNamingFileAndPath) {
  struct Case {
    const char* member;
    const char* error;
  };
  const Case cases[] = {
      {R"({"Nope": 1})", "test.json: /executionOrder/Nope: unknown component type \"Nope\""},
      {R"({"OrderA": 1.5})", "test.json: /executionOrder/OrderA: "},
      {R"({"OrderA": "early"})", "test.json: /executionOrder/OrderA: "},
      {R"([1])",
       "test.json: /executionOrder: expected an object of component type names and their order"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.member);
    OrderEngine t;
    ASSERT_EQ(t.LoadJson(R"({"name": "Before", "objects": []})"), "");
    std::string error = t.LoadJson(std::string(R"({"executionOrder": )") + c.member +
                                   R"(, "objects": [{"name": "A"}]})");
    // Matches a prefix only, so the wording after the path stays open for the wrongly typed
    // values.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    // A failed load leaves the earlier scene active.
    EXPECT_EQ(t.engine.activeScene().name(), "Before");
  }
}

}  // namespace
}  // namespace lancers::test
