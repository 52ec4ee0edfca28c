/*
 * Checks the contact events a PhysicsWorld gives out when shapes land, part, pass through sensors,
 * are replaced or are disabled, and that repeating the same calls repeats the results. A test
 * places a body above or on the floor, steps the world through StepFor and examines the
 * ContactEvent list that comes back. Tests that change an existing touch first step until it has
 * begun, which keeps that begin out of the list they examine afterwards. Two parameterized suites
 * run one test body over tables of shape builders. Which of the two shapes is A is not assumed, so
 * the checks accept either order.
 */
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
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

struct FallingShapeCase {
  // Becomes the test's name suffix, so it must be unique in the table and hold only letters,
  // digits and underscores.
  std::string name;
  // Adds the falling collider to the body; its lowest point sits about 0.5 below the origin.
  std::function<ShapeId(PhysicsWorld&, BodyId)> addShape;
};

// GoogleTest finds this overload by argument type and uses it to print the parameter, which would
// otherwise appear as raw bytes.
void PrintTo(const FallingShapeCase& falling, std::ostream* out) {
  *out << falling.name;
}

std::vector<FallingShapeCase> FallingShapes() {
  // Captured by value in the lambdas below, because they run long after this function has
  // returned.
  const ShapeDef def;
  return {
      {"Box",
       [def](PhysicsWorld& w, BodyId b) {
         return w.AddBox(b, def, glm::vec2(0.0f), glm::vec2(1.0f)).Value();
       }},
      {"Circle", [def](PhysicsWorld& w,
                       BodyId b) { return w.AddCircle(b, def, glm::vec2(0.0f), 0.5f).Value(); }},
      {"UprightCapsule",
       [def](PhysicsWorld& w, BodyId b) {
         // The centre is 0.5 above the body's origin and the height is 2.0, so the lowest point is
         // 0.5 - 1.0 = -0.5, the same as for the other shapes.
         return w.AddCapsule(b, def, glm::vec2(0.0f, 0.5f), glm::vec2(0.6f, 2.0f), true).Value();
       }},
      // Lands flat, so both round ends and the middle touch the floor at once.
      {"LyingCapsule",
       [def](PhysicsWorld& w, BodyId b) {
         return w.AddCapsule(b, def, glm::vec2(0.0f), glm::vec2(3.0f, 1.0f), false).Value();
       }},
      // Concave, standing on its whole foot.
      {"LShapedPolygon",
       [def](PhysicsWorld& w, BodyId b) {
         // The foot runs from x = -1 to 1 at y = -0.5, and the inward corner is at (0, 0). A shape
         // like this cannot be handled as one convex piece, yet the landing must still count as a
         // single touch.
         const std::vector<glm::vec2> outline = {{-1.0f, -0.5f}, {1.0f, -0.5f}, {1.0f, 0.0f},
                                                 {0.0f, 0.0f},   {0.0f, 1.5f},  {-1.0f, 1.5f}};
         return w.AddPolygon(b, def, outline).Value();
       }},
  };
}

class PhysicsContactLanding : public ::testing::TestWithParam<FallingShapeCase> {};

// Starts the lowest point 0.25 above the floor (0.75 - 0.5). At speed 10 a step covers about 0.2,
// so the first step falls short and the second one touches.
TEST_P(PhysicsContactLanding, GivesOneBeginWithTheImpactVelocity) {
  PhysicsWorld world;
  const ShapeId floor = AddFloor(world);
  const BodyId body = AddDynamicBody(world, glm::vec2(0.0f, 0.75f));
  const ShapeId shape = GetParam().addShape(world, body);
  ASSERT_FALSE(shape.IsNull());
  ASSERT_TRUE(world.SetLinearVelocity(body, glm::vec2(0.0f, -10.0f)));

  // Far more steps than the landing needs, so a touch that flickered while the body settles would
  // show up as extra events.
  const std::vector<ContactEvent> events = StepFor(world, 100);

  ASSERT_EQ(events.size(), 1u) << "exactly one begin and no end while it rests";
  const ContactEvent& hit = events.front();
  EXPECT_EQ(hit.kind, Kind::CollisionBegin);
  // The order of the pair is not fixed, so the expectations below are mirrored by this flag.
  const bool bodyIsA = hit.shapeA == shape;
  EXPECT_EQ(bodyIsA ? hit.shapeB : hit.shapeA, floor);
  EXPECT_EQ(bodyIsA ? hit.bodyA : hit.bodyB, body);
  // Measured before the solver stops it: 10 plus the gravity of the two steps it takes to close
  // the gap (0.196 each).
  EXPECT_NEAR(glm::length(hit.relativeVelocity), 10.0f, 0.45f);
  // The velocity is that of A relative to B: about -10 in y when the falling body is A, and about
  // +10 when it is B. Comparing y with the full length also proves that there is no sideways part.
  EXPECT_NEAR(hit.relativeVelocity.y,
              bodyIsA ? -glm::length(hit.relativeVelocity) : glm::length(hit.relativeVelocity),
              1e-3f);
  // Normal points from A to B, so towards the floor when A is the falling body.
  EXPECT_NEAR(hit.normal.y, bodyIsA ? -1.0f : 1.0f, 1e-3f);
  // Without continuous collision the touch is found up to one step's travel (0.2) deep.
  EXPECT_NEAR(hit.point.y, 0.0f, 0.15f);
  // The lowest point is 0.5 below the origin, so a body resting on a floor whose top is at y = 0
  // has its origin at 0.5.
  EXPECT_NEAR(world.GetPosition(body).y, 0.5f, 0.05f) << "rests on the floor";
}

INSTANTIATE_TEST_SUITE_P(Shapes, PhysicsContactLanding, ::testing::ValuesIn(FallingShapes()),
                         [](const auto& info) { return info.param.name; });

// The capsule starts in contact, with its centre 0.5 above the floor and a half height of 0.5.
// Lying flat, it touches at several places, and leaving must still give one end for the whole
// shape.
TEST(PhysicsContact, LeavingTheFloorGivesOneEnd) {
  PhysicsWorld world;
  AddFloor(world);
  const BodyId body = AddDynamicBody(world, glm::vec2(0.0f, 0.5f));
  ASSERT_TRUE(world.AddCapsule(body, ShapeDef{}, glm::vec2(0.0f), glm::vec2(3.0f, 1.0f), false));
  ASSERT_EQ(CountKind(StepFor(world, 20), Kind::CollisionBegin), 1);

  // Twenty steps are 0.4 seconds, in which a body launched at 8 rises about 2.4. It is still on
  // its way up when the events are read, so no second landing can add a begin.
  ASSERT_TRUE(world.SetLinearVelocity(body, glm::vec2(0.0f, 8.0f)));
  const std::vector<ContactEvent> events = StepFor(world, 20);

  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events.front().kind, Kind::CollisionEnd);
}

// There is no floor here. The pill falls from y = 5 through a gate that spans y = 1.5 to 2.5, so
// it both enters and leaves within the 80 steps.
TEST(PhysicsContact, SensorGivesOneTriggerBeginAndLetsBodiesThrough) {
  PhysicsWorld world;
  const BodyId gateBody = world.CreateBody(BodyDef{.type = BodyType::Static}).Value();
  const ShapeId gate = world
                           .AddBox(gateBody, ShapeDef{.isSensor = true}, glm::vec2(0.0f, 2.0f),
                                   glm::vec2(4.0f, 1.0f))
                           .Value();
  const BodyId body = AddDynamicBody(world, glm::vec2(0.0f, 5.0f));
  const ShapeId pill =
      world.AddCapsule(body, ShapeDef{}, glm::vec2(0.0f), glm::vec2(2.0f, 0.5f), false).Value();

  const std::vector<ContactEvent> events = StepFor(world, 80);

  // Exactly two events also rules out a collision event beside the trigger pair.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, Kind::TriggerBegin);
  EXPECT_EQ(events[1].kind, Kind::TriggerEnd);
  for (const ContactEvent& event : events) {
    EXPECT_TRUE((event.shapeA == gate && event.shapeB == pill) ||
                (event.shapeA == pill && event.shapeB == gate));
  }
  // Somewhere in the overlap of the gate and the pill's first touching piece.
  EXPECT_LE(std::abs(events[0].point.x), 1.0f);
  // The pill comes from above, so the first overlap is near the gate's top edge, at 2.0 + 0.5 =
  // 2.5.
  EXPECT_NEAR(events[0].point.y, 2.5f, 0.3f);
  EXPECT_LT(world.GetPosition(body).y, 0.0f) << "the sensor did not stop it";
}

// The reverse of the gate test: the sensor belongs to the falling body and the floor is solid. One
// sensor in the pair is enough to make the touch a trigger.
TEST(PhysicsContact, SensorOnAMovingBodyTriggersWithoutPushing) {
  PhysicsWorld world;
  const ShapeId floor = AddFloor(world);
  const BodyId body = AddDynamicBody(world, glm::vec2(0.0f, 2.0f));
  const ShapeId probe =
      world.AddCircle(body, ShapeDef{.isSensor = true}, glm::vec2(0.0f), 0.5f).Value();

  const std::vector<ContactEvent> events = StepFor(world, 60);

  // Only the first event and the absence of collision begins are fixed here; later events are left
  // open because the probe keeps falling through the floor.
  ASSERT_GE(events.size(), 1u);
  EXPECT_EQ(events[0].kind, Kind::TriggerBegin);
  EXPECT_TRUE(events[0].shapeA == probe || events[0].shapeB == probe);
  EXPECT_TRUE(events[0].shapeA == floor || events[0].shapeB == floor);
  EXPECT_EQ(CountKind(events, Kind::CollisionBegin), 0);
  EXPECT_LT(world.GetPosition(body).y, -0.5f);
}

// Removing a shape drops its touch silently, so code that tracks touches by begin and end must
// forget a removed shape itself.
TEST(PhysicsContact, RemovingATouchingShapeReportsNoEndForIt) {
  PhysicsWorld world;
  AddFloor(world);
  const BodyId body = AddDynamicBody(world, glm::vec2(0.0f, 0.5f));
  const ShapeId box = world.AddBox(body, ShapeDef{}, glm::vec2(0.0f), glm::vec2(1.0f)).Value();
  ASSERT_EQ(CountKind(StepFor(world, 10), Kind::CollisionBegin), 1);

  ASSERT_TRUE(world.RemoveShape(box));
  // Added at the same place before any step, so the new box is in contact at once and must report
  // its own begin.
  ASSERT_TRUE(world.AddBox(body, ShapeDef{}, glm::vec2(0.0f), glm::vec2(1.0f)));
  const std::vector<ContactEvent> events = StepFor(world, 10);

  ASSERT_EQ(events.size(), 1u) << "only the new box's begin";
  EXPECT_EQ(events[0].kind, Kind::CollisionBegin);
  // The old handle must not come back for the new box, even if the box takes over the old one's
  // slot.
  EXPECT_NE(events[0].shapeA, box);
  EXPECT_NE(events[0].shapeB, box);
}

// A shape replaced by a rebuilt one (new size, settings or place) while it rests on the floor.
struct ReplacementCase {
  std::string name;
  // Called once before each rebuilding step, with step running from 0 to 19. It must add the new
  // shape to the given body and return its handle, leaving the old shape for ReplaceShape to
  // retire.
  std::function<ShapeId(PhysicsWorld&, BodyId, int step)> rebuild;
  // Events over the rebuilding steps and the quiet ones after them.
  int begins;
  // Counts CollisionEnd only; trigger ends are not compared.
  int ends;
  int triggerBegins;
};

void PrintTo(const ReplacementCase& c, std::ostream* out) {
  *out << c.name;
}

class PhysicsContactReplacement : public ::testing::TestWithParam<ReplacementCase> {};

// Replaces the resting shape twenty times with one step after each, so a touch that was lost and
// found again would add a begin and an end per rebuild.
TEST_P(PhysicsContactReplacement, CarriesTheTouchOver) {
  PhysicsWorld world;
  AddFloor(world);
  const BodyId body = AddDynamicBody(world, glm::vec2(0.0f, 0.5f));
  ShapeId shape = world.AddBox(body, ShapeDef{}, glm::vec2(0.0f), glm::vec2(1.0f)).Value();
  ASSERT_EQ(CountKind(StepFor(world, 30), Kind::CollisionBegin), 1);

  std::vector<ContactEvent> events;
  for (int step = 0; step < 20; ++step) {
    const ShapeId rebuilt = GetParam().rebuild(world, body, step);
    // Old and new shape are both on the body until this call. No step may run between adding and
    // replacing, or the new shape could begin a touch of its own.
    ASSERT_TRUE(world.ReplaceShape(shape, rebuilt));
    EXPECT_FALSE(world.ShapeExists(shape));
    // The old handle is dead now, so the next round must replace the shape just built.
    shape = rebuilt;
    const std::vector<ContactEvent> stepped = StepFor(world, 1);
    events.insert(events.end(), stepped.begin(), stepped.end());
  }
  // Quiet steps without rebuilding catch events that come late.
  const std::vector<ContactEvent> after = StepFor(world, 20);
  events.insert(events.end(), after.begin(), after.end());
  EXPECT_EQ(CountKind(events, Kind::CollisionBegin), GetParam().begins);
  EXPECT_EQ(CountKind(events, Kind::CollisionEnd), GetParam().ends);
  EXPECT_EQ(CountKind(events, Kind::TriggerBegin), GetParam().triggerBegins);
  for (const ContactEvent& e : events)
    EXPECT_TRUE(e.shapeA == shape || e.shapeB == shape || world.ShapeExists(e.shapeA))
        << "events name the shape that stands now";
}

INSTANTIATE_TEST_SUITE_P(
    Rebuilds, PhysicsContactReplacement,
    ::testing::Values(
        // A punch on the width: the foot stays on the floor, so the touch goes on and nothing
        // begins again.
        ReplacementCase{"Pulsing",
                        [](PhysicsWorld& w, BodyId b, int step) {
                          // Only the width changes, between about 0.7 and 1.3: step 2 gives 1 +
                          // 0.3 * sin(1.6), about 1.3. The height stays 1, so the foot remains 0.5
                          // below the body.
                          const glm::vec2 size(1.0f + 0.3f * std::sin(step * 0.8f), 1.0f);
                          return w.AddBox(b, ShapeDef{}, glm::vec2(0.0f), size).Value();
                        },
                        0, 0, 0},
        // Rebuilt well clear of the floor: the touch ends once, at the next step.
        ReplacementCase{"LiftedClear",
                        [](PhysicsWorld& w, BodyId b, int) {
                          // With nothing to hold it, the body falls about 3.2 over the 40 steps,
                          // from 0.5 to about -2.7. The circle's lowest point is 2.8 above the
                          // body, so it stays just clear of the floor; more steps would let it
                          // land and add a begin.
                          return w.AddCircle(b, ShapeDef{}, glm::vec2(0.0f, 3.0f), 0.2f).Value();
                        },
                        0, 1, 0},
        // Turned into a sensor: the collision ends and a trigger touch begins, once.
        ReplacementCase{
            "BecomesSensor",
            [](PhysicsWorld& w, BodyId b, int) {
              // The later rebuilds are sensors too, so the trigger touch is carried over and its
              // begin is not repeated.
              return w.AddBox(b, ShapeDef{.isSensor = true}, glm::vec2(0.0f), glm::vec2(1.0f))
                  .Value();
            },
            0, 1, 1}),
    [](const ::testing::TestParamInfo<ReplacementCase>& info) { return info.param.name; });

// Replacing a shape by itself, by a null handle, or starting from a null handle is refused. Each
// refusal is reported once and leaves the existing shape in place.
TEST(PhysicsContact, ReplacingAShapeIsCheckedLikeAnyCall) {
  PhysicsWorld world;
  std::vector<std::string> reported;
  world.SetErrorReporter([&](const std::string& m) { reported.push_back(m); });
  const BodyId body = AddDynamicBody(world, glm::vec2(0.0f));
  const ShapeId shape = world.AddCircle(body, ShapeDef{}, glm::vec2(0.0f), 0.5f).Value();
  EXPECT_FALSE(world.ReplaceShape(shape, shape));
  EXPECT_FALSE(world.ReplaceShape(shape, ShapeId{}));
  EXPECT_FALSE(world.ReplaceShape(ShapeId{}, shape));
  EXPECT_TRUE(world.ShapeExists(shape));
  EXPECT_EQ(reported.size(), 3u);
}

TEST(PhysicsContact, DisablingATouchingBodyEndsItsTouchBeforeTheNextStep) {
  PhysicsWorld world;
  AddFloor(world);
  const BodyId body = AddDynamicBody(world, glm::vec2(0.0f, 0.5f));
  ASSERT_TRUE(world.AddBox(body, ShapeDef{}, glm::vec2(0.0f), glm::vec2(1.0f)));
  ASSERT_EQ(CountKind(StepFor(world, 10), Kind::CollisionBegin), 1);

  // Unlike removing a shape, disabling its body does report the end, and the very next step
  // delivers it.
  ASSERT_TRUE(world.SetEnabled(body, false));
  const std::vector<ContactEvent> events = StepFor(world, 1);

  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, Kind::CollisionEnd);
}

// A small pile-up of mixed shapes, run twice in fresh worlds.
struct PileRun {
  std::vector<ContactEvent> events;
  // One entry per body in creation order, matched by index with angles.
  std::vector<glm::vec2> positions;
  std::vector<float> angles;
};

// Everything here follows from the loop index, with no clock or random source, so two runs make
// the same calls in the same order.
PileRun RunPile() {
  PhysicsWorld world;
  AddFloor(world);
  std::vector<BodyId> bodies;
  for (int i = 0; i < 12; ++i) {
    // The x offsets repeat after four bodies, so those higher up fall onto those below. For i = 5
    // the body starts at (0.3, 6.5) turned by 1.0 and gets a capsule.
    const BodyId body = AddDynamicBody(world, glm::vec2(0.3f * (i % 4), 1.0f + 1.1f * i), 0.2f * i);
    if (i % 3 == 0) {
      (void)world.AddBox(body, ShapeDef{}, glm::vec2(0.0f), glm::vec2(1.0f, 0.6f));
    } else if (i % 3 == 1) {
      (void)world.AddCircle(body, ShapeDef{.bounciness = 0.3f}, glm::vec2(0.0f), 0.4f);
    } else {
      (void)world.AddCapsule(body, ShapeDef{}, glm::vec2(0.0f), glm::vec2(0.5f, 1.2f), true);
    }
    bodies.push_back(body);
  }
  PileRun run;
  run.events = StepFor(world, 300);
  for (BodyId body : bodies) {
    run.positions.push_back(world.GetPosition(body));
    run.angles.push_back(world.GetAngle(body));
  }
  return run;
}

// Stricter than comparing floats: 0.0 and -0.0 count as different, and a NaN equals one with the
// same bits. Suits only data without padding, such as the float vectors used here.
bool SameBits(const void* a, const void* b, size_t size) {
  return std::memcmp(a, b, size) == 0;
}

TEST(PhysicsContact, SameCallsGiveBitIdenticalResultsAndEvents) {
  const PileRun first = RunPile();
  const PileRun second = RunPile();

  // More events than bodies shows that the pile really interacted; two empty lists would match
  // without proving anything.
  ASSERT_GT(first.events.size(), 12u);
  ASSERT_EQ(first.events.size(), second.events.size());
  for (size_t i = 0; i < first.events.size(); ++i) {
    const ContactEvent& a = first.events[i];
    const ContactEvent& b = second.events[i];
    EXPECT_EQ(a.kind, b.kind) << "event " << i;
    // Handles are compared across two separate worlds, so the order in which slots are given out
    // must repeat as well.
    EXPECT_EQ(a.shapeA, b.shapeA) << "event " << i;
    EXPECT_EQ(a.shapeB, b.shapeB) << "event " << i;
    EXPECT_TRUE(SameBits(&a.relativeVelocity, &b.relativeVelocity, sizeof(glm::vec2)));
    EXPECT_TRUE(SameBits(&a.point, &b.point, sizeof(glm::vec2)));
  }
  EXPECT_TRUE(SameBits(first.positions.data(), second.positions.data(),
                       first.positions.size() * sizeof(glm::vec2)));
  EXPECT_TRUE(
      SameBits(first.angles.data(), second.angles.data(), first.angles.size() * sizeof(float)));
}

}  // namespace
}  // namespace lancers::physics_backend
