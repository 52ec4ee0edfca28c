/*
 * Checks how a PhysicsWorld treats handles that no longer name anything and numbers it cannot use.
 * StaleScene destroys a body with its shape and joint, then fills the freed slots with live
 * objects, so a call that looked only at the slot would hit the wrong object. The stale-call table
 * runs against a fresh scene per row and expects a refusal, one report and an unchanged occupant.
 * The bad-number table does the same with NaN, infinite, zero or negative values, and then steps
 * the world to see that nothing harmful was stored.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PhysicsTestScene.h"
#include "platform/physics_backend/PhysicsWorld.h"

namespace lancers::physics_backend {
namespace {

using testing::AddDynamicBody;

// A world with one destroyed body, shape and joint whose handles are kept, and the live objects
// that took over their slots.
struct StaleScene {
  PhysicsWorld world;
  // Messages in the order they were reported, which lets tests match them to calls by index.
  std::vector<std::string> reported;
  BodyId staleBody;
  ShapeId staleShape;
  JointId staleJoint;
  BodyId liveBody;
  ShapeId liveShape;
  JointId liveJoint;

  StaleScene() {
    // The reporter holds a pointer to this scene, so the scene must stay where it was built and
    // not be copied or moved.
    world.SetErrorReporter([this](const std::string& message) { reported.push_back(message); });
    const BodyId anchor = AddDynamicBody(world, glm::vec2(0.0f));
    staleBody = AddDynamicBody(world, glm::vec2(1.0f, 0.0f));
    staleShape = world.AddBox(staleBody, ShapeDef{}, glm::vec2(0.0f), glm::vec2(1.0f)).Value();
    // Welded to the body about to be destroyed, so that destroying the body takes the joint along
    // with the shape.
    staleJoint = world.CreateWeld(anchor, staleBody).Value();
    (void)world.DestroyBody(staleBody);
    // Created only after the destruction, one object of each kind, so that each takes the slot
    // just freed.
    liveBody = AddDynamicBody(world, glm::vec2(7.0f, 0.0f));
    liveShape = world.AddCircle(liveBody, ShapeDef{}, glm::vec2(0.0f), 0.5f).Value();
    liveJoint = world.CreateWeld(anchor, liveBody).Value();
  }
};

// An equal index with an unequal handle means that the index alone does not identify an object;
// the rest of the handle tells the old occupant from the new one.
TEST(PhysicsHandles, ReusedSlotsGetNewHandles) {
  StaleScene scene;

  EXPECT_EQ(scene.liveBody.index, scene.staleBody.index);
  EXPECT_NE(scene.liveBody, scene.staleBody);
  EXPECT_EQ(scene.liveShape.index, scene.staleShape.index);
  EXPECT_NE(scene.liveShape, scene.staleShape);
  EXPECT_EQ(scene.liveJoint.index, scene.staleJoint.index);
  EXPECT_NE(scene.liveJoint, scene.staleJoint);
  EXPECT_FALSE(scene.world.BodyExists(scene.staleBody));
  EXPECT_FALSE(scene.world.ShapeExists(scene.staleShape));
  EXPECT_FALSE(scene.world.JointExists(scene.staleJoint));
  EXPECT_TRUE(scene.reported.empty()) << "existence checks are questions, not faults";
}

struct StaleCall {
  // Serves twice, as the test's name and as the text the error message must contain, so it has to
  // be the exact name of the called method.
  std::string name;
  std::function<PhysicsStatus(StaleScene&)> call;
};

void PrintTo(const StaleCall& c, std::ostream* out) {
  *out << c.name;
}

class PhysicsHandlesStale : public ::testing::TestWithParam<StaleCall> {};

// The same message must reach the caller through the status and the reporter, and be reported only
// once.
TEST_P(PhysicsHandlesStale, IsRejectedNamingTheCallAndLeavesTheNewOccupantAlone) {
  StaleScene scene;

  const PhysicsStatus status = GetParam().call(scene);

  EXPECT_FALSE(status);
  EXPECT_NE(status.Message().find(GetParam().name), std::string::npos) << status.Message();
  EXPECT_NE(status.Message().find("does not exist"), std::string::npos) << status.Message();
  ASSERT_EQ(scene.reported.size(), 1u);
  EXPECT_EQ(scene.reported[0], status.Message());
  // The object now in the slot is untouched.
  EXPECT_EQ(scene.world.GetPosition(scene.liveBody), glm::vec2(7.0f, 0.0f));
  // The checks from here on compare with the values the live body and shape were created with, so
  // a call that slipped through to the slot's new owner shows as a difference, such as mass 9
  // instead of 1 or layer 5 instead of 0.
  EXPECT_EQ(scene.world.GetLinearVelocity(scene.liveBody), glm::vec2(0.0f));
  EXPECT_TRUE(scene.world.IsEnabled(scene.liveBody));
  EXPECT_EQ(scene.world.GetBodyType(scene.liveBody), BodyType::Dynamic);
  EXPECT_FLOAT_EQ(scene.world.GetMass(scene.liveBody), 1.0f);
  EXPECT_TRUE(scene.world.ShapeExists(scene.liveShape));
  EXPECT_EQ(scene.world.GetShapeLayer(scene.liveShape), 0);
  EXPECT_FALSE(scene.world.IsShapeSensor(scene.liveShape));
  EXPECT_TRUE(scene.world.JointExists(scene.liveJoint));
}

// Lets calls that return a value share the table with those that return a plain status. The value
// is dropped and the error message is kept.
template <typename T>
PhysicsStatus StatusOf(const PhysicsResult<T>& result) {
  return result ? PhysicsStatus::Ok() : PhysicsStatus::Error(result.Message());
}

// Rows use the scene's stale handles. CreateWeld passes a live body first and the stale one
// second, so its second argument has to be checked too.
INSTANTIATE_TEST_SUITE_P(
    Calls, PhysicsHandlesStale,
    ::testing::Values(
        StaleCall{"SetTransform",
                  [](StaleScene& s) {
                    return s.world.SetTransform(s.staleBody, {1, 1}, 1);
                  }},
        StaleCall{"SetLinearVelocity",
                  [](StaleScene& s) {
                    return s.world.SetLinearVelocity(s.staleBody, {1, 1});
                  }},
        StaleCall{"AddForce",
                  [](StaleScene& s) {
                    return s.world.AddForce(s.staleBody, {1, 1});
                  }},
        StaleCall{"ApplyLinearImpulse",
                  [](StaleScene& s) {
                    return s.world.ApplyLinearImpulse(s.staleBody, {1, 1});
                  }},
        StaleCall{"SetEnabled",
                  [](StaleScene& s) { return s.world.SetEnabled(s.staleBody, false); }},
        StaleCall{"SetBodyType",
                  [](StaleScene& s) { return s.world.SetBodyType(s.staleBody, BodyType::Static); }},
        StaleCall{"SetMass", [](StaleScene& s) { return s.world.SetMass(s.staleBody, 9.0f); }},
        StaleCall{"RemoveShape", [](StaleScene& s) { return s.world.RemoveShape(s.staleShape); }},
        StaleCall{"SetShapeLayer",
                  [](StaleScene& s) { return s.world.SetShapeLayer(s.staleShape, 5); }},
        StaleCall{"SetShapeSensor",
                  [](StaleScene& s) { return s.world.SetShapeSensor(s.staleShape, true); }},
        StaleCall{"DestroyJoint", [](StaleScene& s) { return s.world.DestroyJoint(s.staleJoint); }},
        StaleCall{"DestroyBody",
                  [](StaleScene& s) { return StatusOf(s.world.DestroyBody(s.staleBody)); }},
        StaleCall{"AddBox",
                  [](StaleScene& s) {
                    return StatusOf(s.world.AddBox(s.staleBody, ShapeDef{}, {0, 0}, {1, 1}));
                  }},
        StaleCall{
            "CreateWeld",
            [](StaleScene& s) { return StatusOf(s.world.CreateWeld(s.liveBody, s.staleBody)); }}),
    [](const auto& info) { return info.param.name; });

// Getters have no status to return, so they give a neutral value and the reporter is the only sign
// of the fault.
TEST(PhysicsHandles, GettersOfStaleOrNullHandlesGiveZeroAndReport) {
  StaleScene scene;

  // The body was at (1, 0) when it was destroyed; its last position must not leak out.
  EXPECT_EQ(scene.world.GetPosition(scene.staleBody), glm::vec2(0.0f));
  EXPECT_EQ(scene.world.GetMass(BodyId{}), 0.0f);
  EXPECT_FALSE(scene.world.IsEnabled(scene.staleBody));
  EXPECT_TRUE(scene.world.GetBodyShapes(scene.staleBody).empty());
  EXPECT_TRUE(scene.world.GetShapeBody(scene.staleShape).IsNull());
  EXPECT_TRUE(scene.world.GetJointBodyA(scene.staleJoint).IsNull());

  // One report for each of the six calls above. Their order matters, because the checks below pick
  // messages by index.
  ASSERT_EQ(scene.reported.size(), 6u);
  EXPECT_NE(scene.reported[0].find("GetPosition"), std::string::npos) << scene.reported[0];
  // The second report comes from GetMass with a null handle, which is written as 0/0.
  EXPECT_NE(scene.reported[1].find("body 0/0"), std::string::npos) << scene.reported[1];
}

struct BadNumberCall {
  std::string name;
  // Returns whether the call was accepted, so that statuses and results of different types fit one
  // table.
  std::function<bool(PhysicsWorld&, BodyId)> call;
};

void PrintTo(const BadNumberCall& c, std::ostream* out) {
  *out << c.name;
}

class PhysicsHandlesBadNumbers : public ::testing::TestWithParam<BadNumberCall> {};

constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// The body starts with one box and mass 1, and both must be unchanged after the refused call.
TEST_P(PhysicsHandlesBadNumbers, AreRejectedAndChangeNothing) {
  PhysicsWorld world;
  std::vector<std::string> reported;
  world.SetErrorReporter([&](const std::string& message) { reported.push_back(message); });
  const BodyId body = AddDynamicBody(world, glm::vec2(1.0f, 2.0f));
  (void)world.AddBox(body, ShapeDef{}, glm::vec2(0.0f), glm::vec2(1.0f));

  EXPECT_FALSE(GetParam().call(world, body));

  ASSERT_EQ(reported.size(), 1u);
  EXPECT_NE(reported[0].find(GetParam().name), std::string::npos) << reported[0];
  // A bad velocity or force would reach the position only when the world moves the body, so a step
  // is needed before looking at it.
  world.Step();
  EXPECT_TRUE(std::isfinite(world.GetPosition(body).x));
  // Only the box added above may exist, so a refused shape must not have been left half added.
  EXPECT_EQ(world.ShapeCount(), 1u);
  EXPECT_FLOAT_EQ(world.GetMass(body), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, PhysicsHandlesBadNumbers,
    ::testing::Values(
        BadNumberCall{"SetTransform",
                      [](PhysicsWorld& w, BodyId b) {
                        return bool(w.SetTransform(b, {kNan, 0}, 0));
                      }},
        BadNumberCall{"SetLinearVelocity",
                      [](PhysicsWorld& w, BodyId b) {
                        return bool(w.SetLinearVelocity(b, {0, kInf}));
                      }},
        BadNumberCall{"AddForceAtPoint",
                      [](PhysicsWorld& w, BodyId b) {
                        return bool(w.AddForceAtPoint(b, {1, 0}, {kNan, 0}));
                      }},
        BadNumberCall{"SetLinearDamping",
                      [](PhysicsWorld& w, BodyId b) { return bool(w.SetLinearDamping(b, -1)); }},
        BadNumberCall{"AddBox",
                      [](PhysicsWorld& w, BodyId b) {
                        // A width of zero is refused, not just a negative one.
                        return w.AddBox(b, ShapeDef{}, {0, 0}, {0, 1}).IsOk();
                      }},
        BadNumberCall{"AddCircle",
                      [](PhysicsWorld& w, BodyId b) {
                        return w.AddCircle(b, ShapeDef{}, {0, 0}, -1).IsOk();
                      }},
        BadNumberCall{"AddCapsule",
                      [](PhysicsWorld& w, BodyId b) {
                        return w.AddCapsule(b, ShapeDef{}, {0, kNan}, {1, 2}, true).IsOk();
                      }},
        BadNumberCall{"AddCircle",
                      [](PhysicsWorld& w, BodyId b) {
                        // The circle itself is valid here; the settings in ShapeDef are checked as
                        // well as the geometry.
                        return w.AddCircle(b, ShapeDef{.friction = -0.1f}, {0, 0}, 1).IsOk();
                      }},
        BadNumberCall{"Step",
                      [](PhysicsWorld& w, BodyId) {
                        // Step gives no status, so the row returns false itself, and the real
                        // check is the single report the test expects.
                        w.Step(kNan);
                        return false;
                      }},
        BadNumberCall{"CreateBody",
                      [](PhysicsWorld& w, BodyId) {
                        return w.CreateBody(BodyDef{.linearDamping = -2}).IsOk();
                      }}),
    [](const auto& info) { return info.param.name + std::to_string(info.index); });

}  // namespace
}  // namespace lancers::physics_backend
