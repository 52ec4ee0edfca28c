/*
 * Feeds broken animator and particle data to the loader and checks that the message gives the file
 * name, the JSON path of the bad value and, in most cases, the reason. Each case gets a fresh
 * engine, so an error or object from one cannot leak into the next.
 */
#include <gtest/gtest.h>

#include "tests/platform/fx/FxTestTypes.h"

namespace lancers::test {
namespace {

// Indices in the paths count from zero, so clips/1 is the second clip. For keys at 0.5 and then
// 0.2 the path points at scale/1/time, the key that breaks the order, not the one before it.
TEST(FxLoadErrors, BadEffectDataNamesFileAndJsonPath) {
  struct Case {
    const char* json;
    // A part of the message, not the whole of it: the missing texture case pins just the path and
    // leaves the reason open.
    const char* expect;
  } cases[] = {
      {R"({"objects": [{"components": [{"type": "Animator", "clips": [{"name": "A"},
          {"name": "B", "duration": -1}]}]}]})",
       "test.json: /objects/0/components/0/clips/1/duration: a clip's duration must not be "
       "negative"},
      {R"({"objects": [{"components": [{"type": "Animator", "clips": [{"name": "A",
          "scale": [{"time": 0.5, "value": [1, 1, 1]}, {"time": 0.2, "value": [2, 2, 2]}]}]}]}]})",
       "test.json: /objects/0/components/0/clips/0/scale/1/time: keys out of order"},
      {R"({"objects": [{"components": [{"type": "Animator", "clips": [{"name": "A",
          "duration": 0.5, "alpha": [{"time": 0.7, "value": 0}]}]}]}]})",
       "test.json: /objects/0/components/0/clips/0/alpha/0/time: key time 0.7 is past"},
      {R"({"objects": [{"components": [{"type": "Animator", "clips": [{"name": "A"},
          {"name": "A"}]}]}]})",
       "test.json: /objects/0/components/0/clips/1/name: a second clip named \"A\""},
      {R"({"objects": [{"components": [{"type": "Animator", "clips": [{"duration": 1}]}]}]})",
       "test.json: /objects/0/components/0/clips/0/name: a clip needs a name"},
      {R"({"objects": [{"components": [{"type": "Animator", "clips": [{"name": "A",
          "alpha": [{"time": 0, "value": "x"}]}]}]}]})",
       "test.json: /objects/0/components/0/clips/0/alpha/0/value: expected a number"},
      {R"({"objects": [{"components": [{"type": "ParticleSystem", "duration": 0}]}]})",
       "test.json: /objects/0/components/0/duration: the duration must be above zero"},
      {R"({"objects": [{"components": [{"type": "ParticleSystem", "startSize": -2}]}]})",
       "test.json: /objects/0/components/0/startSize: the size must not be negative"},
      {R"({"objects": [{"components": [{"type": "ParticleSystem",
          "bursts": [{"count": 1}, {"time": -1}]}]}]})",
       "test.json: /objects/0/components/0/bursts/1/time: a burst's time must not be negative"},
      {R"({"objects": [{"components": [{"type": "ParticleSystem", "spreadAngle": 400}]}]})",
       "test.json: /objects/0/components/0/spreadAngle: the spread angle must be 0 to 360"},
      {R"({"objects": [{"components": [{"type": "ParticleSystem", "emitAxis": "Down"}]}]})",
       "test.json: /objects/0/components/0/emitAxis: unknown value \"Down\""},
      {R"({"objects": [{"components": [{"type": "ParticleSystem",
          "texture": "sprites/missing.png"}]}]})",
       "test.json: /objects/0/components/0/texture: "},
  };
  for (const auto& c : cases) {
    FxEngine t;
    std::string error = t.LoadJson(c.json);
    // The check does not end the test, so the remaining cases still run after a mismatch, and the
    // message that came back is printed.
    EXPECT_NE(error.find(c.expect), std::string::npos) << "got: " << error;
    // A failed load must leave no half-built objects in the active scene.
    EXPECT_TRUE(t.engine.activeScene().roots().empty());
  }
}

}  // namespace
}  // namespace lancers::test
