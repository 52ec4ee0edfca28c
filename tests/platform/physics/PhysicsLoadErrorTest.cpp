/*
 * Feeds scenes with one bad physics value each to the loader and checks the returned error text.
 * The message must name the file, the JSON path of the value and the problem, and a refused scene
 * must leave no objects behind.
 */
#include <gtest/gtest.h>

#include "tests/platform/physics/PhysicsComponentTestEngine.h"

namespace lancers::test {
namespace {

// One refused component together with the two pieces of text its error must contain.
struct BadValue {
  const char* component;  // the component's JSON
  const char* path;       // expected JSON path in the message
  const char* problem;
};

class Physics2DLoadErrors : public ::testing::TestWithParam<BadValue> {};

TEST_P(Physics2DLoadErrors, NameFileAndJsonPath) {
  PhysicsTestEngine t;
  // The bad component goes in after a valid object and a valid Rigidbody2D, so it is component 1
  // of object 1. That is why the expected paths start with /objects/1/components/1.
  std::string scene = std::string(R"({"objects": [{"name": "Ok"}, {"name": "Bad", "components": [
      {"type": "Rigidbody2D"}, )") +
                      GetParam().component + "]}]}";
  std::string error = t.LoadJson(scene);
  EXPECT_NE(error.find("test.json"), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().path), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().problem), std::string::npos) << error;
  // Nothing of the broken scene was made.
  EXPECT_EQ(t.engine.activeScene().FindByPath("Ok"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Physics2D, Physics2DLoadErrors,
    ::testing::Values(
        BadValue{R"({"type": "BoxCollider2D", "size": [1, -2]})", "/objects/1/components/1/size",
                 "size must not be negative"},
        BadValue{R"({"type": "CircleCollider2D", "radius": -0.5})",
                 "/objects/1/components/1/radius", "radius must not be negative"},
        BadValue{R"({"type": "CapsuleCollider2D", "size": [-1, 2]})",
                 "/objects/1/components/1/size", "size must not be negative"},
        BadValue{R"({"type": "PolygonCollider2D", "points": [[0, 0], [1, 0]]})",
                 "/objects/1/components/1/points", "at least three points"},
        BadValue{R"({"type": "PolygonCollider2D", "points": [[0, 0], [1, 1], [1, 0], [0, 1]]})",
                 "/objects/1/components/1/points", "outline is unusable"},
        BadValue{R"({"type": "BoxCollider2D", "friction": -1})", "/objects/1/components/1/friction",
                 "must not be negative"},
        BadValue{R"({"type": "CapsuleCollider2D", "direction": "Sideways"})",
                 "/objects/1/components/1/direction", "unknown value"}));

// Zero is the boundary case: it is refused although it is not negative.
TEST(Physics2DLoad, BodyMassMustBePositive) {
  PhysicsTestEngine t;
  std::string error = t.LoadJson(R"({"objects": [{"name": "A", "components": [
      {"type": "Rigidbody2D", "mass": 0}]}]})");
  EXPECT_NE(error.find("test.json: /objects/0/components/0/mass"), std::string::npos) << error;
}

}  // namespace
}  // namespace lancers::test
