// The tutorial hand traces its path at its speed, lifts for the pause and starts over, with a
// trail of dots behind the fingertip that fades towards its end.
#include <gtest/gtest.h>

#include "drawing/TutorialHand.h"
#include "platform/core/Json.h"
#include "platform/core/Transform.h"
#include "tests/support/GameTypesCheck.h"

namespace lancers::test {
namespace {

Json Dot(const std::string& name) {
  return {
      {"name", name},
      {"components", Json::array({{{"type", "SpriteRenderer"}, {"sprite", "builtin:Circle"}}})}};
}

// An L of 3 across and 3 up, traced at 3 a second (2 s) with a pause of 1 s.
struct HandWorld : GameEngine {
  TutorialHand* hand = nullptr;
  HandWorld() {
    Json tutorial = {
        {"name", "Tutorial"},
        {"position", {10, 0, 0}},
        {"components", Json::array({{{"type", "TutorialHand"},
                                     {"path", {{0, 0, 0}, {3, 0, 0}, {3, 3, 0}}},
                                     {"speed", 3},
                                     {"pause", 1},
                                     {"hand", "Tutorial/Hand"},
                                     {"trail", {"Tutorial/D0", "Tutorial/D1", "Tutorial/D2"}},
                                     {"trailSpacing", 0.5},
                                     {"trailAlpha", 0.9}}})},
        {"children", Json::array({{{"name", "Hand"}, {"children", Json::array({Dot("Sprite")})}},
                                  Dot("D0"),
                                  Dot("D1"),
                                  Dot("D2")})}};
    EXPECT_EQ(LoadJson(Json{{"name", "Hand"}, {"objects", Json::array({tutorial})}}.dump()), "");
    hand = Find("Tutorial")->GetComponent<TutorialHand>();
  }
  Vector3 Local(const std::string& path) { return Find(path)->transform().localPosition(); }
  float Alpha(const std::string& path) {
    return Find(path)->GetComponent<SpriteRenderer>()->color.a;
  }
};

TEST(TutorialHand, TracesLiftsAndStartsOver) {
  HandWorld w;
  ASSERT_NE(w.hand, nullptr);
  EXPECT_FLOAT_EQ(w.hand->Length(), 6);
  struct Case {
    float seconds;
    float distance;
    float lifted;
    Vector3 at;
  };
  for (const Case& c : {Case{0, 0, 0, {0, 0, 0}}, Case{0.5f, 1.5f, 0, {1.5f, 0, 0}},
                        Case{1.5f, 4.5f, 0, {3, 1.5f, 0}}, Case{2.5f, 6, 0.5f, {3, 3, 0}},
                        Case{3.25f, 0.75f, 0, {0.75f, 0, 0}}}) {
    SCOPED_TRACE(c.seconds);
    float distance = -1, lifted = -1;
    w.hand->LoopAt(c.seconds, distance, lifted);
    EXPECT_NEAR(distance, c.distance, 1e-4);
    EXPECT_NEAR(lifted, c.lifted, 1e-4);
    const Vector3 at = w.hand->PointAt(distance);
    EXPECT_NEAR(at.x, c.at.x, 1e-4);
    EXPECT_NEAR(at.y, c.at.y, 1e-4);
  }
}

TEST(TutorialHand, TheTrailFollowsTheFingertipAndFades) {
  HandWorld w;
  w.Frames(13);  // 0.2 s after the first frame: 0.6 along, room for two dots behind the tip
  EXPECT_NEAR(w.Local("Tutorial/Hand").x, 0.6f, 1e-3);
  EXPECT_TRUE(w.Find("Tutorial/D0")->activeSelf());
  EXPECT_TRUE(w.Find("Tutorial/D1")->activeSelf());
  EXPECT_FALSE(w.Find("Tutorial/D2")->activeSelf()) << "no dot before the start of the path";
  EXPECT_NEAR(w.Local("Tutorial/D1").x, 0.1f, 1e-3);
  EXPECT_GT(w.Alpha("Tutorial/D0"), w.Alpha("Tutorial/D1"));
  EXPECT_FLOAT_EQ(w.Alpha("Tutorial/Hand/Sprite"), 1);
  w.Frames(138);  // 2.5 s: halfway through the lift, the hand and the trail half faded
  EXPECT_NEAR(w.Alpha("Tutorial/Hand/Sprite"), 0.5f, 1e-3);
  EXPECT_NEAR(w.Alpha("Tutorial/D0"), 0.9f * 0.5f, 1e-3);
}

}  // namespace
}  // namespace lancers::test
