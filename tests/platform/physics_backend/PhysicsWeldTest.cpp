/*
 * Checks that a weld holds two bodies in a fixed relative pose, and that destroying the weld,
 * destroying a body or disabling a body has the right effect on joints, shapes and contacts. Each
 * test builds its own PhysicsWorld, steps it, and then reads poses, contact events or handles
 * back. Some tests start from a kinematic pair welded in place and switch one or both bodies to
 * dynamic afterwards, so the weld must keep the pose they were built in. Poses are compared in the
 * first body's frame, which leaves shared movement of the pair out of the measurement.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "PhysicsTestScene.h"
#include "platform/physics_backend/PhysicsWorld.h"

namespace lancers::physics_backend {
namespace {

using testing::AddDynamicBody;
using testing::AddFloor;
using testing::CountKind;
using testing::StepFor;
using Kind = ContactEvent::Kind;

// Pose of b in a's frame, the thing a weld must keep.
struct RelativePose {
  // Measured along a's axes, so it stays the same when both bodies move and turn as one.
  glm::vec2 offset;
  // Radians, b's angle minus a's and not wrapped, so two of these should be compared through
  // AngleDifference.
  float angle;
};

// Turns the world offset from a to b back by a's angle. For the pair built below, the offset (0.9,
// 0.5) and angle 0.3 give about (1.008, 0.212), and the relative angle is -0.6 - 0.3 = -0.9.
RelativePose RelativePoseOf(const PhysicsWorld& world, BodyId a, BodyId b) {
  const float angleA = world.GetAngle(a);
  const glm::vec2 d = world.GetPosition(b) - world.GetPosition(a);
  const float c = std::cos(-angleA);
  const float s = std::sin(-angleA);
  return {glm::vec2(c * d.x - s * d.y, s * d.x + c * d.y), world.GetAngle(b) - angleA};
}

float AngleDifference(float a, float b) {
  return std::remainder(a - b, 2.0f * 3.14159265f);
}

struct WeldedPair {
  BodyId a;
  BodyId b;
  JointId weld;
};

// Two overlapping, turned boxes built kinematic, as a cart is while it is being drawn.
WeldedPair BuildKinematicPair(PhysicsWorld& world) {
  WeldedPair pair;
  pair.a = world
               .CreateBody(BodyDef{
                   .type = BodyType::Kinematic, .position = glm::vec2(0.0f, 4.0f), .angle = 0.3f})
               .Value();
  pair.b = world
               .CreateBody(BodyDef{.type = BodyType::Kinematic,
                                   .position = glm::vec2(0.9f, 4.5f),
                                   .angle = -0.6f,
                                   .mass = 3.0f})
               .Value();
  (void)world.AddBox(pair.a, ShapeDef{}, glm::vec2(0.0f), glm::vec2(1.5f, 0.4f));
  (void)world.AddCapsule(pair.b, ShapeDef{}, glm::vec2(0.0f), glm::vec2(0.4f, 1.4f), true);
  // Both bodies already have their final positions and angles here, so this is the relative pose
  // the weld has to keep.
  pair.weld = world.CreateWeld(pair.a, pair.b).Value();
  return pair;
}

TEST(PhysicsWeld, HoldsTheRelativePoseWhileTheBodiesTumble) {
  PhysicsWorld world;
  AddFloor(world);
  const WeldedPair pair = BuildKinematicPair(world);
  // Taken before the bodies become dynamic, so any shift caused by the switch itself counts as
  // drift too.
  const RelativePose built = RelativePoseOf(world, pair.a, pair.b);
  ASSERT_TRUE(world.SetBodyType(pair.a, BodyType::Dynamic));
  ASSERT_TRUE(world.SetBodyType(pair.b, BodyType::Dynamic));
  ASSERT_TRUE(world.SetAngularVelocity(pair.a, 5.0f));
  ASSERT_TRUE(world.SetAngularVelocity(pair.b, 5.0f));
  // These speeds do not fit a rigid pair: turning at 5 about a would move b at (-2.5, 4.5)
  // relative to it, not (3, 0). The weld has to correct the motion from the first step.
  ASSERT_TRUE(world.SetLinearVelocity(pair.b, glm::vec2(3.0f, 0.0f)));

  float worstOffset = 0.0f;
  float worstAngle = 0.0f;
  float turned = 0.0f;
  for (int step = 0; step < 200; ++step) {
    const float before = world.GetAngle(pair.a);
    const std::vector<ContactEvent>& events = world.Step();
    // Adds up absolute changes, so turning back does not cancel earlier turning.
    turned += std::abs(world.GetAngle(pair.a) - before);
    for (const ContactEvent& event : events) {
      EXPECT_FALSE((event.bodyA == pair.a && event.bodyB == pair.b) ||
                   (event.bodyA == pair.b && event.bodyB == pair.a))
          << "welded bodies must not collide with each other";
    }
    // Compared after each step and kept as a maximum, since a pose that drifts and recovers would
    // pass a check made only at the end.
    const RelativePose now = RelativePoseOf(world, pair.a, pair.b);
    worstOffset = std::max(worstOffset, glm::length(now.offset - built.offset));
    worstAngle = std::max(worstAngle, std::abs(AngleDifference(now.angle, built.angle)));
  }

  // This and the height check guard the two below, which a pair that hardly moved would pass
  // without testing the weld.
  EXPECT_GT(turned, 3.0f) << "the pair really tumbled";
  EXPECT_LT(world.GetPosition(pair.a).y, 1.5f) << "and fell to the floor";
  EXPECT_LT(worstOffset, 0.02f);
  EXPECT_LT(worstAngle, 0.02f);
}

TEST(PhysicsWeld, DestroyingItFreesTheBodies) {
  PhysicsWorld world;
  const WeldedPair pair = BuildKinematicPair(world);
  // Only b becomes dynamic; a stays kinematic with no velocity and serves as the fixed end that b
  // hangs from.
  ASSERT_TRUE(world.SetBodyType(pair.b, BodyType::Dynamic));
  StepFor(world, 20);
  // Measured just before the weld goes, so small give in the weld is not mistaken for the fall
  // that follows.
  const RelativePose held = RelativePoseOf(world, pair.a, pair.b);

  ASSERT_TRUE(world.DestroyJoint(pair.weld));
  EXPECT_FALSE(world.JointExists(pair.weld));
  EXPECT_EQ(world.JointCount(), 0u);
  EXPECT_TRUE(world.GetBodyJoints(pair.a).empty());
  StepFor(world, 20);

  const RelativePose freed = RelativePoseOf(world, pair.a, pair.b);
  EXPECT_GT(glm::length(freed.offset - held.offset), 0.5f) << "b falls away from a";
  EXPECT_FALSE(world.DestroyJoint(pair.weld)) << "a second destroy is a stale handle";
}

TEST(PhysicsWeld, FreedOverlappingBodiesCollideAgain) {
  PhysicsWorld world;
  // Without gravity, the overlap of the two boxes is the only thing that can produce events. They
  // are 1 wide with centres 0.5 apart, so they overlap by half.
  world.SetGravity(glm::vec2(0.0f));
  const BodyId a = AddDynamicBody(world, glm::vec2(0.0f));
  const BodyId b = AddDynamicBody(world, glm::vec2(0.5f, 0.0f));
  (void)world.AddBox(a, ShapeDef{}, glm::vec2(0.0f), glm::vec2(1.0f));
  (void)world.AddBox(b, ShapeDef{}, glm::vec2(0.0f), glm::vec2(1.0f));
  const JointId weld = world.CreateWeld(a, b).Value();
  ASSERT_EQ(StepFor(world, 5).size(), 0u);

  ASSERT_TRUE(world.DestroyJoint(weld));
  const std::vector<ContactEvent>& next = world.Step();

  ASSERT_EQ(next.size(), 1u);
  EXPECT_EQ(next[0].kind, Kind::CollisionBegin);
}

// Box2D's user data is pointer-sized (32 bits in a browser); a weld made in a reused slot is
// still listed under its own handle, not the old one's.
TEST(PhysicsWeld, AWeldInAReusedSlotIsListedWithItsOwnHandle) {
  PhysicsWorld world;
  const BodyId a = AddDynamicBody(world, glm::vec2(0.0f));
  const BodyId b = AddDynamicBody(world, glm::vec2(1.0f, 0.0f));
  const JointId first = world.CreateWeld(a, b).Value();
  ASSERT_TRUE(world.DestroyJoint(first));
  // The bodies are passed in the opposite order from the first weld, so the listing must work from
  // either end.
  const JointId second = world.CreateWeld(b, a).Value();

  // The test means something only if the slot really was reused: same index, new generation.
  ASSERT_EQ(second.index, first.index);
  ASSERT_NE(second.generation, first.generation);
  EXPECT_EQ(world.GetBodyJoints(a), std::vector<JointId>{second});
  EXPECT_EQ(world.GetBodyJoints(b), std::vector<JointId>{second});
}

TEST(PhysicsWeld, DestroyingABodyReportsItsJointsAndShapes) {
  PhysicsWorld world;
  const BodyId hub = AddDynamicBody(world, glm::vec2(0.0f));
  const BodyId left = AddDynamicBody(world, glm::vec2(-1.0f, 0.0f));
  const BodyId right = AddDynamicBody(world, glm::vec2(1.0f, 0.0f));
  const ShapeId hubBox = world.AddBox(hub, ShapeDef{}, glm::vec2(0.0f), glm::vec2(1.0f)).Value();
  const ShapeId hubCap =
      world.AddCapsule(hub, ShapeDef{}, glm::vec2(0.0f, 1.0f), glm::vec2(0.5f, 2.0f), true).Value();
  const JointId toLeft = world.CreateWeld(hub, left).Value();
  // The hub is the second body here and the first in the other weld, so its joints must be found
  // at both ends.
  const JointId toRight = world.CreateWeld(right, hub).Value();
  const JointId between = world.CreateWeld(left, right).Value();

  const PhysicsResult<DestroyedBody> destroyed = world.DestroyBody(hub);

  ASSERT_TRUE(destroyed);
  // Vector equality also fixes the order, which is the order of creation.
  EXPECT_EQ(destroyed.Value().joints, (std::vector<JointId>{toLeft, toRight}));
  EXPECT_EQ(destroyed.Value().shapes, (std::vector<ShapeId>{hubBox, hubCap}));
  EXPECT_FALSE(world.JointExists(toLeft));
  EXPECT_FALSE(world.JointExists(toRight));
  EXPECT_FALSE(world.ShapeExists(hubBox));
  EXPECT_FALSE(world.ShapeExists(hubCap));
  EXPECT_TRUE(world.JointExists(between));
  EXPECT_EQ(world.GetBodyJoints(left), std::vector<JointId>{between});
  EXPECT_EQ(world.BodyCount(), 2u);
  EXPECT_EQ(world.JointCount(), 1u);
  EXPECT_EQ(world.ShapeCount(), 0u);
  StepFor(world, 5);
}

TEST(PhysicsWeld, ADisabledBodyNeitherCollidesNorDrivesItsWeldUntilReEnabled) {
  PhysicsWorld world;
  AddFloor(world);
  // A hangs from the post by a weld; the post is disabled at once.
  const BodyId post =
      world.CreateBody(BodyDef{.type = BodyType::Static, .position = glm::vec2(1.0f, 5.0f)})
          .Value();
  (void)world.AddBox(post, ShapeDef{}, glm::vec2(0.0f), glm::vec2(0.5f));
  const BodyId hanging = AddDynamicBody(world, glm::vec2(0.0f, 5.0f));
  (void)world.AddBox(hanging, ShapeDef{}, glm::vec2(0.0f), glm::vec2(0.5f));
  (void)world.CreateWeld(post, hanging);
  // The same box, unjoined, as the free-fall reference.
  const BodyId reference = AddDynamicBody(world, glm::vec2(-3.0f, 5.0f));
  (void)world.AddBox(reference, ShapeDef{}, glm::vec2(0.0f), glm::vec2(0.5f));
  // A box dropped onto the post.
  const BodyId dropped = AddDynamicBody(world, glm::vec2(1.0f, 6.0f));
  const ShapeId droppedBox =
      world.AddBox(dropped, ShapeDef{}, glm::vec2(0.0f), glm::vec2(0.5f)).Value();
  ASSERT_TRUE(world.SetEnabled(post, false));
  EXPECT_FALSE(world.IsEnabled(post));

  const std::vector<ContactEvent> whileDisabled = StepFor(world, 30);

  // Both start at height 5, and the comparison allows only rounding error, so even a slight pull
  // from the weld would show.
  EXPECT_FLOAT_EQ(world.GetPosition(hanging).y, world.GetPosition(reference).y)
      << "falls as if it were free";
  // Resting on the post would leave it near 5.5, and the post's underside is at 4.75.
  EXPECT_LT(world.GetPosition(dropped).y, 4.5f) << "fell through the disabled post";
  for (const ContactEvent& event : whileDisabled) {
    EXPECT_NE(event.bodyA, post);
    EXPECT_NE(event.bodyB, post);
  }

  // Back on: the post holds the hanging box again and stops what falls on it.
  ASSERT_TRUE(world.SetTransform(hanging, glm::vec2(0.0f, 5.0f), 0.0f));
  ASSERT_TRUE(world.SetLinearVelocity(hanging, glm::vec2(0.0f)));
  ASSERT_TRUE(world.SetTransform(dropped, glm::vec2(1.0f, 6.0f), 0.0f));
  ASSERT_TRUE(world.SetLinearVelocity(dropped, glm::vec2(0.0f)));
  // Enabled last, once the hanging box is back where it was welded and at rest; otherwise the weld
  // would start by dragging a fallen box.
  ASSERT_TRUE(world.SetEnabled(post, true));
  const std::vector<ContactEvent> afterwards = StepFor(world, 60);

  EXPECT_NEAR(world.GetPosition(hanging).y, 5.0f, 0.05f);
  // Post centre 5 plus half of each 0.5 box: 5 + 0.25 + 0.25 = 5.5.
  EXPECT_NEAR(world.GetPosition(dropped).y, 5.5f, 0.05f) << "rests on the post";
  const bool droppedHitPost =
      std::any_of(afterwards.begin(), afterwards.end(), [&](const ContactEvent& event) {
        // Either body may be listed first in an event, so both sides are tried.
        return event.kind == Kind::CollisionBegin &&
               (event.shapeA == droppedBox || event.shapeB == droppedBox) &&
               (event.bodyA == post || event.bodyB == post);
      });
  EXPECT_TRUE(droppedHitPost);
}

TEST(PhysicsWeld, RejectsWeldingABodyToItselfOrToNothing) {
  PhysicsWorld world;
  const BodyId body = AddDynamicBody(world, glm::vec2(0.0f));

  const PhysicsResult<JointId> toItself = world.CreateWeld(body, body);
  const PhysicsResult<JointId> toNothing = world.CreateWeld(body, BodyId{});

  EXPECT_FALSE(toItself);
  EXPECT_NE(toItself.Message().find("itself"), std::string::npos) << toItself.Message();
  EXPECT_FALSE(toNothing);
  EXPECT_NE(toNothing.Message().find("CreateWeld"), std::string::npos) << toNothing.Message();
  // A failed result still gives a value, the null handle.
  EXPECT_TRUE(toNothing.Value().IsNull());
  EXPECT_EQ(world.JointCount(), 0u);
}

}  // namespace
}  // namespace lancers::physics_backend
