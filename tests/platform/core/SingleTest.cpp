/*
 * Drives Single through real scene loads: components claim or take their place from Awake, and the
 * tests read it back with Get or Require after running a frame. Loading a scene without objects is
 * how an instance is made to disappear. Claim keeps the holder and can refuse, while Take replaces
 * it, so each policy has its own component type here.
 */
#include <gtest/gtest.h>

#include "platform/core/Single.h"
#include "platform/system/LogCapture.h"
#include "tests/support/SceneTestEngine.h"

// The managers' single instances: the first live one keeps its place, a later one goes, and a
// missing one is reported by name instead of being dereferenced.
namespace lancers {
namespace {

class FirstStays : public Behaviour {
 public:
  void Awake() override {
    if (!Single<FirstStays>::Claim(*this)) return;
    // Reached only by a claim that succeeded, so two claimants in one scene add 1, not 2.
    ++claimed;
  }
  static inline int claimed = 0;
};

class LatestWins : public Behaviour {
 public:
  void Awake() override { Single<LatestWins>::Take(*this); }
};

// A face of a manager that code below it uses; the manager registers itself under it.
class Face {
 public:
  virtual ~Face() = default;
  virtual int Answer() const = 0;
};

// Fills the place under Face, not under its own type, so callers need to know only the interface.
class FaceOwner : public Behaviour, public Face {
 public:
  void Awake() override { Single<Face>::Take(*this); }
  int Answer() const override { return 42; }
};

struct SingleTestEngine : test::SceneTestEngine {
  SingleTestEngine() {
    engine.registry().Register<FirstStays>("FirstStays");
    engine.registry().Register<LatestWins>("LatestWins");
    engine.registry().Register<FaceOwner>("FaceOwner");
    // The counter is static and outlives the engine, so each test has to start it from zero.
    FirstStays::claimed = 0;
  }
};

constexpr const char* kTwoOfEach = R"({"objects": [
  {"name": "A", "components": [{"type": "FirstStays"}]},
  {"name": "B", "components": [{"type": "FirstStays"}]},
  {"name": "C", "components": [{"type": "LatestWins"}]},
  {"name": "D", "components": [{"type": "LatestWins"}]}]})";

TEST(CoreSingle, TheFirstStaysTheLatestWinsAndADestroyedOneLeavesThePlaceEmpty) {
  SingleTestEngine t;
  ASSERT_EQ(t.LoadJson(kTwoOfEach), "");
  t.Frames(1);
  ASSERT_NE(t.Find("A"), nullptr);
  EXPECT_EQ(Single<FirstStays>::Get(), t.Find("A")->GetComponent<FirstStays>());
  EXPECT_EQ(t.Find("B"), nullptr) << "the second claimant destroys its own object";
  EXPECT_EQ(FirstStays::claimed, 1);
  // D comes after C in the scene, so its Take runs later and replaces C.
  EXPECT_EQ(Single<LatestWins>::Get(), t.Find("D")->GetComponent<LatestWins>());

  // A reload: the old instance is gone before the new scene wakes, so the new one claims.
  ASSERT_EQ(t.LoadJson(kTwoOfEach), "");
  t.Frames(1);
  // One more successful claim for the second load. Counting every Awake would give 4.
  EXPECT_EQ(FirstStays::claimed, 2);
  EXPECT_EQ(Single<FirstStays>::Get(), t.Find("A")->GetComponent<FirstStays>());

  ASSERT_EQ(t.LoadJson(R"({"objects": []})"), "");
  t.Frames(1);
  EXPECT_EQ(Single<FirstStays>::Get(), nullptr);
  EXPECT_EQ(Single<LatestWins>::Get(), nullptr);
}

TEST(CoreSingle, AnInstanceOnItsWayOutGivesThePlaceToTheNewcomer) {
  SingleTestEngine t;
  ASSERT_EQ(t.LoadJson(R"({"objects": [{"name": "Old", "components": [{"type": "FirstStays"}]}]})"),
            "");
  t.Frames(1);
  Destroy(t.Find("Old"));
  // No frame runs between Destroy and this newcomer, so its claim meets an instance already marked
  // to go but not yet followed by a frame.
  GameObject* fresh = t.engine.activeScene().CreateGameObject("New");
  fresh->AddComponent<FirstStays>();
  t.Frames(1);
  EXPECT_EQ(Single<FirstStays>::Get(), fresh->GetComponent<FirstStays>());
}

TEST(CoreSingle, AMissingInstanceIsReportedOnceByItsSceneNameUntilOneClaimsAgain) {
  SingleTestEngine t;
  ASSERT_EQ(t.LoadJson(R"({"objects": []})"), "");
  LogCapture capture;
  EXPECT_EQ(Single<FirstStays>::Require("Rider"), nullptr);
  EXPECT_EQ(Single<FirstStays>::Require("Rider"), nullptr);
  // Counts matching lines, since a plain Contains could not tell one report from two.
  int reports = 0;
  for (const LogLine& line : capture.lines())
    if (line.text.find("Rider: no FirstStays in the scene") != std::string::npos) ++reports;
  EXPECT_EQ(reports, 1);

  ASSERT_EQ(t.LoadJson(R"({"objects": [{"name": "A", "components": [{"type": "FirstStays"}]}]})"),
            "");
  t.Frames(1);
  // A holder is back, which arms the report again for the next time the place is empty.
  EXPECT_EQ(Single<FirstStays>::Require("Rider"), t.Find("A")->GetComponent<FirstStays>());
  ASSERT_EQ(t.LoadJson(R"({"objects": []})"), "");
  t.Frames(1);
  // Drops the first report, so the check below can be met only by a new one.
  capture.Clear();
  EXPECT_EQ(Single<FirstStays>::Require("Rider"), nullptr);
  EXPECT_TRUE(capture.Contains("Rider: no FirstStays in the scene"));
}

TEST(CoreSingle, AnInterfaceSlotFollowsTheLifeOfTheComponentThatImplementsIt) {
  SingleTestEngine t;
  ASSERT_EQ(t.LoadJson(R"({"objects": [{"name": "F", "components": [{"type": "FaceOwner"}]}]})"),
            "");
  t.Frames(1);
  Face* face = Single<Face>::Get();
  ASSERT_NE(face, nullptr);
  // Face is the second base, so its address can differ from the component's own. The cast gives
  // the Face part, which is what the place holds.
  EXPECT_EQ(face, static_cast<Face*>(t.Find("F")->GetComponent<FaceOwner>()));
  EXPECT_EQ(face->Answer(), 42);

  ASSERT_EQ(t.LoadJson(R"({"objects": []})"), "");
  t.Frames(1);
  EXPECT_EQ(Single<Face>::Get(), nullptr) << "the slot empties with the component";

  // An implementer that is no object has no life to follow: it reads as absent.
  struct Loose : Face {
    int Answer() const override { return 1; }
  } loose;
  EXPECT_EQ(Ref<Face>(&loose).get(), nullptr);
}

}  // namespace
}  // namespace lancers
