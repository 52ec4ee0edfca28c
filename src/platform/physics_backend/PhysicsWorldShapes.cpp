// PhysicsWorld: shapes.

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <glm/common.hpp>

#include "platform/physics_backend/ConvexDecomposition.h"
#include "platform/physics_backend/PhysicsWorld.h"
#include "platform/physics_backend/internal/PhysicsWorldImpl.h"

namespace lancers::physics_backend {

using internal::BodyRecord;
using internal::Describe;
using internal::IsFinite;
using internal::MissingMessage;
using internal::ShapeRecord;
using internal::ToB2;
using internal::ToGlm;

namespace {

// Turns v counter-clockwise by angle in radians: (1, 0) turned by half pi gives (0, 1).
glm::vec2 Rotate(glm::vec2 v, float angle) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  return glm::vec2(c * v.x - s * v.y, s * v.x + c * v.y);
}

// Every contact the shape's pieces take part in mixes friction and bounciness only when it
// starts; refresh the ones already running.
void ResetContactMaterials(const ShapeRecord& record) {
  if (record.fixtures.empty()) return;
  b2Body* body = record.fixtures.front()->GetBody();
  for (b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next) {
    b2Contact* contact = edge->contact;
    const bool ours = std::find(record.fixtures.begin(), record.fixtures.end(),
                                contact->GetFixtureA()) != record.fixtures.end() ||
                      std::find(record.fixtures.begin(), record.fixtures.end(),
                                contact->GetFixtureB()) != record.fixtures.end();
    if (ours) {
      // By default the engine mixes friction as the square root of the product and restitution as
      // the larger of the two, so friction 0.9 against 0.4 becomes 0.6 here instead of waiting for
      // the next fresh touch.
      contact->ResetFriction();
      contact->ResetRestitution();
    }
  }
}

}  // namespace

// Returns the first fault found as text, or an empty string when def can be used. AttachShape runs
// it before allocating anything, so a rejected def leaves no record or fixture behind.
std::string PhysicsWorld::Impl::CheckShapeDef(const ShapeDef& def) {
  if (def.layer < 0 || def.layer >= kPhysicsLayerCount) {
    return fmt::format("layer {} is outside 0..{}", def.layer, kPhysicsLayerCount - 1);
  }
  // A NaN compares false with every number, so the sign test alone would let it through. There is
  // no upper limit: friction 3 passes.
  if (!IsFinite(def.friction) || def.friction < 0.0f) {
    return fmt::format("friction {} must be finite and not negative", def.friction);
  }
  if (!IsFinite(def.bounciness) || def.bounciness < 0.0f) {
    return fmt::format("bounciness {} must be finite and not negative", def.bounciness);
  }
  return {};
}

// The Add methods end here. The pieces are only borrowed: CreateFixture clones each b2Shape, so
// callers can pass shapes from their own stack frame. The call argument is the public method's
// name for the error text.
PhysicsResult<ShapeId> PhysicsWorld::Impl::AttachShape(BodyId body, const ShapeDef& def,
                                                       const std::vector<const b2Shape*>& pieces,
                                                       const char* call) {
  BodyRecord* bodyRecord = bodies.Get(body);
  if (bodyRecord == nullptr) return FailWith<ShapeId>(MissingMessage(body, call));
  if (std::string fault = CheckShapeDef(def); !fault.empty()) {
    return FailWith<ShapeId>(
        fmt::format("PhysicsWorld::{} on {}: {}", call, Describe(body), fault));
  }

  ShapeRecord record;
  record.body = body;
  record.userData = def.userData;
  record.link = std::make_unique<internal::FixtureLink>();
  const ShapeId id = shapes.Allocate(std::move(record));
  // The id exists only after Allocate, so the link is filled in afterwards, but before any fixture
  // points at it. The link sits on the heap behind a unique_ptr, so the address held by the
  // fixtures stays the same even if the record itself is moved.
  ShapeRecord& stored = *shapes.Get(id);
  stored.link->shape = id;
  stored.link->body = body;
  stored.link->layer = def.layer;

  // Each piece gets the same material and sensor flag, and all share one link. The getters rely on
  // that when they read only the first fixture, and ContactRecorder relies on it to count touches
  // by shape instead of by piece.
  for (const b2Shape* piece : pieces) {
    b2FixtureDef fixtureDef;
    fixtureDef.shape = piece;
    fixtureDef.friction = def.friction;
    fixtureDef.restitution = def.bounciness;
    fixtureDef.isSensor = def.isSensor;
    fixtureDef.density = 0.0f;  // set by RefreshMass
    fixtureDef.userData.pointer = reinterpret_cast<uintptr_t>(stored.link.get());
    stored.fixtures.push_back(bodyRecord->body->CreateFixture(&fixtureDef));
  }
  bodyRecord->shapes.push_back(id);
  RefreshMass(*bodyRecord);
  return id;
}

// Takes a shape out of the engine, the recorder, its body's list and the shape table, in that
// order. The fixtures must go before Free, because destroying them can raise EndContact, which
// still reads the link that the record owns. After Free, neither record nor its link may be used.
void PhysicsWorld::Impl::RemoveShapeRecord(ShapeId shape, ShapeRecord& record) {
  // Set before the fixtures are destroyed, so that EndContact drops their touches without queuing
  // end events for a shape that is going away.
  record.link->dying = true;
  BodyRecord* bodyRecord = bodies.Get(record.body);
  WakeTouching(*bodyRecord->body);
  for (b2Fixture* fixture : record.fixtures) bodyRecord->body->DestroyFixture(fixture);
  // A carried touch with no live fixture contact gets no EndContact, so what is left of the shape
  // is cleared here.
  recorder.ForgetShape(shape);
  std::erase(bodyRecord->shapes, shape);
  shapes.Free(shape);
  RefreshMass(*bodyRecord);
}

PhysicsResult<ShapeId> PhysicsWorld::AddBox(BodyId body, const ShapeDef& def, glm::vec2 centre,
                                            glm::vec2 size, float angle) {
  if (!IsFinite(centre) || !IsFinite(angle) || !IsFinite(size) || size.x <= 0.0f ||
      size.y <= 0.0f) {
    return impl->FailWith<ShapeId>(fmt::format(
        "PhysicsWorld::AddBox on {}: centre ({}, {}), size ({}, {}), angle {}: size must be "
        "positive and all finite",
        Describe(body), centre.x, centre.y, size.x, size.y, angle));
  }
  b2PolygonShape box;
  // SetAsBox takes half extents: size (4, 2) becomes 2 and 1. The box sits at centre in the body's
  // own space, turned by angle in radians. Whether the body exists is left to AttachShape.
  box.SetAsBox(0.5f * size.x, 0.5f * size.y, ToB2(centre), angle);
  return impl->AttachShape(body, def, {&box}, "AddBox");
}

PhysicsResult<ShapeId> PhysicsWorld::AddCircle(BodyId body, const ShapeDef& def, glm::vec2 centre,
                                               float radius) {
  if (!IsFinite(centre) || !IsFinite(radius) || radius <= 0.0f) {
    return impl->FailWith<ShapeId>(fmt::format(
        "PhysicsWorld::AddCircle on {}: centre ({}, {}), radius {}: radius must be positive and "
        "all finite",
        Describe(body), centre.x, centre.y, radius));
  }
  b2CircleShape circle;
  circle.m_p = ToB2(centre);
  circle.m_radius = radius;
  return impl->AttachShape(body, def, {&circle}, "AddCircle");
}

// Engine polygons must be convex, so the outline is split first and the pieces become one shape.
// Faults found after the split, a missing body among them, are reported under the name
// AddConvexPieces.
PhysicsResult<ShapeId> PhysicsWorld::AddPolygon(BodyId body, const ShapeDef& def,
                                                std::span<const glm::vec2> points) {
  PhysicsResult<std::vector<std::vector<glm::vec2>>> pieces = DecomposeIntoConvexPieces(points);
  if (!pieces) {
    return impl->FailWith<ShapeId>(
        fmt::format("PhysicsWorld::AddPolygon on {}: {}", Describe(body), pieces.Message()));
  }
  return AddConvexPieces(body, def, pieces.Value());
}

PhysicsResult<ShapeId> PhysicsWorld::AddConvexPieces(
    BodyId body, const ShapeDef& def, std::span<const std::vector<glm::vec2>> pieces) {
  std::vector<b2PolygonShape> polygons;
  polygons.reserve(pieces.size());
  for (size_t i = 0; i < pieces.size(); ++i) {
    const std::vector<glm::vec2>& piece = pieces[i];
    bool finite = std::all_of(piece.begin(), piece.end(), [](glm::vec2 p) { return IsFinite(p); });
    if (!finite || piece.size() < 3 ||
        piece.size() > static_cast<size_t>(kMaxConvexPieceVertices)) {
      return impl->FailWith<ShapeId>(fmt::format(
          "PhysicsWorld::AddConvexPieces on {}: piece {} has {} points (3 to {}, all finite)",
          Describe(body), i, piece.size(), kMaxConvexPieceVertices));
    }
    // A piece that fails this check is left out and the others still make the shape, so
    // GetShapePieceCount can be lower than the number of pieces passed in. A piece with a bad
    // point count or a non-finite point rejects the whole call instead.
    if (!SurvivesWelding(piece)) continue;
    std::vector<b2Vec2> vertices;
    for (glm::vec2 point : piece) vertices.push_back(ToB2(point));
    polygons.emplace_back();
    // The engine takes the hull of the points, so either winding will do.
    polygons.back().Set(vertices.data(), static_cast<int32>(vertices.size()));
  }
  // An empty list of pieces also ends here, so this method never stores a shape without fixtures.
  if (polygons.empty()) {
    return impl->FailWith<ShapeId>(
        fmt::format("PhysicsWorld::AddConvexPieces on {}: every piece is too thin to simulate",
                    Describe(body)));
  }
  std::vector<const b2Shape*> shapes;
  for (const b2PolygonShape& polygon : polygons) shapes.push_back(&polygon);
  return impl->AttachShape(body, def, shapes, "AddConvexPieces");
}

PhysicsResult<ShapeId> PhysicsWorld::AddCapsule(BodyId body, const ShapeDef& def, glm::vec2 centre,
                                                glm::vec2 size, bool vertical, float angle) {
  if (!IsFinite(centre) || !IsFinite(angle) || !IsFinite(size) || size.x <= 0.0f ||
      size.y <= 0.0f) {
    return impl->FailWith<ShapeId>(fmt::format(
        "PhysicsWorld::AddCapsule on {}: centre ({}, {}), size ({}, {}), angle {}: size must be "
        "positive and all finite",
        Describe(body), centre.x, centre.y, size.x, size.y, angle));
  }
  // For an upright capsule of size (2, 6), across is 2, along is 6, radius is 1 and halfStraight
  // is 2. Round ends centred 2 above and 2 below the centre, each reaching 1 further, give the
  // full length of 6.
  const float across = vertical ? size.x : size.y;
  const float along = vertical ? size.y : size.x;
  const float radius = 0.5f * across;
  const float halfStraight = 0.5f * (along - across);

  b2CircleShape ends[2];
  b2PolygonShape middle;
  std::vector<const b2Shape*> pieces;
  // With next to no straight part the middle box would be degenerate, so a single circle is used.
  // This also covers along being shorter than across: an upright size (2, 1) gives halfStraight
  // -0.5 and a circle of radius 1.
  if (halfStraight < b2_linearSlop) {
    ends[0].m_p = ToB2(centre);
    ends[0].m_radius = radius;
    pieces.push_back(&ends[0]);
  } else {
    const glm::vec2 axis = Rotate(vertical ? glm::vec2(0.0f, 1.0f) : glm::vec2(1.0f, 0.0f), angle);
    for (int end = 0; end < 2; ++end) {
      const float side = end == 0 ? 1.0f : -1.0f;
      ends[end].m_p = ToB2(centre + side * halfStraight * axis);
      ends[end].m_radius = radius;
      pieces.push_back(&ends[end]);
    }
    // The engine pads polygons by a thin skin; narrowing the middle by it keeps the sides flush
    // with the round ends.
    const float halfAcross = std::max(radius - b2_polygonRadius, 0.5f * radius);
    // SetAsBox applies angle itself, so only the half extents swap places. halfAcross is kept at
    // half the radius or more, so a capsule about as thin as the skin still gets a box of usable
    // width: radius 0.012 with a skin of 0.01 gives 0.006, not 0.002.
    if (vertical) {
      middle.SetAsBox(halfAcross, halfStraight, ToB2(centre), angle);
    } else {
      middle.SetAsBox(halfStraight, halfAcross, ToB2(centre), angle);
    }
    pieces.push_back(&middle);
  }
  return impl->AttachShape(body, def, pieces, "AddCapsule");
}

PhysicsStatus PhysicsWorld::RemoveShape(ShapeId shape) {
  ShapeRecord* record = impl->shapes.Get(shape);
  if (record == nullptr) return impl->Fail(MissingMessage(shape, "RemoveShape"));
  impl->RemoveShapeRecord(shape, *record);
  return PhysicsStatus::Ok();
}

// The replacement must already be attached, to the same body or another one. After success the old
// id is gone and the replacement keeps its own id.
PhysicsStatus PhysicsWorld::ReplaceShape(ShapeId shape, ShapeId replacement) {
  ShapeRecord* record = impl->shapes.Get(shape);
  if (record == nullptr) return impl->Fail(MissingMessage(shape, "ReplaceShape"));
  if (replacement == shape) {
    return impl->Fail(
        fmt::format("PhysicsWorld::ReplaceShape: {} cannot replace itself", Describe(shape)));
  }
  const ShapeRecord* successor = impl->shapes.Get(replacement);
  if (successor == nullptr) return impl->Fail(MissingMessage(replacement, "ReplaceShape"));
  // Only pieces of an awake body are checked for touches at the next step.
  impl->WakeTouching(*impl->bodies.Get(successor->body)->body);
  // Touches move over before the removal, because RemoveShapeRecord discards those still filed
  // under the old shape. A touch of the same kind that the new pieces take up goes on without an
  // end and a new begin event.
  impl->recorder.CarryTouches(shape, replacement, successor->body);
  impl->RemoveShapeRecord(shape, *record);
  return PhysicsStatus::Ok();
}

bool PhysicsWorld::ShapeExists(ShapeId shape) const {
  return impl->shapes.Get(shape) != nullptr;
}

BodyId PhysicsWorld::GetShapeBody(ShapeId shape) const {
  const ShapeRecord* record = impl->FindShape(shape, "GetShapeBody");
  return record ? record->body : BodyId{};
}

int PhysicsWorld::GetShapePieceCount(ShapeId shape) const {
  const ShapeRecord* record = impl->FindShape(shape, "GetShapePieceCount");
  return record ? static_cast<int>(record->fixtures.size()) : 0;
}

PhysicsStatus PhysicsWorld::SetShapeLayer(ShapeId shape, int layer) {
  ShapeRecord* record = impl->shapes.Get(shape);
  if (record == nullptr) return impl->Fail(MissingMessage(shape, "SetShapeLayer"));
  if (layer < 0 || layer >= kPhysicsLayerCount) {
    return impl->Fail(fmt::format("PhysicsWorld::SetShapeLayer: layer {} for {} is outside 0..{}",
                                  layer, Describe(shape), kPhysicsLayerCount - 1));
  }
  // The pieces all point at this one link, so a single write changes the layer of the whole shape.
  // It comes before the refilter, so that pairs are judged by the new layer.
  record->link->layer = layer;
  impl->WakeTouching(*impl->bodies.Get(record->body)->body);
  for (b2Fixture* fixture : record->fixtures) fixture->Refilter();
  impl->FindNewContactsNow();
  return PhysicsStatus::Ok();
}

int PhysicsWorld::GetShapeLayer(ShapeId shape) const {
  const ShapeRecord* record = impl->FindShape(shape, "GetShapeLayer");
  return record ? record->link->layer : 0;
}

PhysicsStatus PhysicsWorld::SetShapeSensor(ShapeId shape, bool isSensor) {
  ShapeRecord* record = impl->shapes.Get(shape);
  if (record == nullptr) return impl->Fail(MissingMessage(shape, "SetShapeSensor"));
  impl->WakeTouching(*impl->bodies.Get(record->body)->body);
  for (b2Fixture* fixture : record->fixtures) fixture->SetSensor(isSensor);
  // ApplyTargetMass skips sensors, so the switch changes which shapes set the centre of mass and
  // the inertia.
  impl->RefreshMass(*impl->bodies.Get(record->body));
  return PhysicsStatus::Ok();
}

bool PhysicsWorld::IsShapeSensor(ShapeId shape) const {
  const ShapeRecord* record = impl->FindShape(shape, "IsShapeSensor");
  return record && !record->fixtures.empty() && record->fixtures.front()->IsSensor();
}

PhysicsStatus PhysicsWorld::SetShapeFriction(ShapeId shape, float friction) {
  ShapeRecord* record = impl->shapes.Get(shape);
  if (record == nullptr) return impl->Fail(MissingMessage(shape, "SetShapeFriction"));
  if (!IsFinite(friction) || friction < 0.0f) {
    return impl->Fail(
        fmt::format("PhysicsWorld::SetShapeFriction: {} for {} must be finite and not negative",
                    friction, Describe(shape)));
  }
  for (b2Fixture* fixture : record->fixtures) fixture->SetFriction(friction);
  ResetContactMaterials(*record);
  return PhysicsStatus::Ok();
}

float PhysicsWorld::GetShapeFriction(ShapeId shape) const {
  const ShapeRecord* record = impl->FindShape(shape, "GetShapeFriction");
  // The pieces carry the same value, so the first one answers. A missing shape gives 0, just like
  // a frictionless one; ShapeExists tells them apart.
  return record && !record->fixtures.empty() ? record->fixtures.front()->GetFriction() : 0.0f;
}

PhysicsStatus PhysicsWorld::SetShapeBounciness(ShapeId shape, float bounciness) {
  ShapeRecord* record = impl->shapes.Get(shape);
  if (record == nullptr) return impl->Fail(MissingMessage(shape, "SetShapeBounciness"));
  if (!IsFinite(bounciness) || bounciness < 0.0f) {
    return impl->Fail(
        fmt::format("PhysicsWorld::SetShapeBounciness: {} for {} must be finite and not negative",
                    bounciness, Describe(shape)));
  }
  for (b2Fixture* fixture : record->fixtures) fixture->SetRestitution(bounciness);
  ResetContactMaterials(*record);
  return PhysicsStatus::Ok();
}

float PhysicsWorld::GetShapeBounciness(ShapeId shape) const {
  const ShapeRecord* record = impl->FindShape(shape, "GetShapeBounciness");
  return record && !record->fixtures.empty() ? record->fixtures.front()->GetRestitution() : 0.0f;
}

PhysicsStatus PhysicsWorld::SetShapeUserData(ShapeId shape, uint64_t userData) {
  ShapeRecord* record = impl->shapes.Get(shape);
  if (record == nullptr) return impl->Fail(MissingMessage(shape, "SetShapeUserData"));
  record->userData = userData;
  return PhysicsStatus::Ok();
}

uint64_t PhysicsWorld::GetShapeUserData(ShapeId shape) const {
  const ShapeRecord* record = impl->FindShape(shape, "GetShapeUserData");
  return record ? record->userData : 0;
}

// World-space box around all pieces, worked out from the body's current transform and not from the
// padded bounds the engine uses for pairing. The first piece sets the box and later ones widen it,
// so the default bounds never mix in: (1, 1)..(2, 2) and (3, 0)..(4, 1) give (1, 0)..(4, 2).
PhysicsBounds PhysicsWorld::GetShapeBounds(ShapeId shape) const {
  const ShapeRecord* record = impl->FindShape(shape, "GetShapeBounds");
  PhysicsBounds bounds;
  if (record == nullptr || record->fixtures.empty()) return bounds;
  bool first = true;
  for (const b2Fixture* fixture : record->fixtures) {
    const b2Transform& transform = fixture->GetBody()->GetTransform();
    for (int32 child = 0; child < fixture->GetShape()->GetChildCount(); ++child) {
      b2AABB piece;
      fixture->GetShape()->ComputeAABB(&piece, transform, child);
      if (first) {
        bounds.min = ToGlm(piece.lowerBound);
        bounds.max = ToGlm(piece.upperBound);
        first = false;
      } else {
        bounds.min = glm::min(bounds.min, ToGlm(piece.lowerBound));
        bounds.max = glm::max(bounds.max, ToGlm(piece.upperBound));
      }
    }
  }
  return bounds;
}

std::vector<ShapeId> PhysicsWorld::QueryPoint(glm::vec2 point, uint32_t layerMask) const {
  struct Collect : b2QueryCallback {
    b2Vec2 point;
    uint32_t mask = 0;
    std::vector<ShapeId> found;
    bool ReportFixture(b2Fixture* fixture) override {
      const auto* link =
          reinterpret_cast<const internal::FixtureLink*>(fixture->GetUserData().pointer);
      // Returning true keeps the query going, so a skipped fixture does not end the search. The
      // range test also guards the shift below, which is undefined for a negative count or one
      // above 31.
      if (link == nullptr || link->dying || link->layer < 0 || link->layer > 31) return true;
      // Layer 3 is the bit with value 8, so a mask of 9 finds layers 0 and 3. The tree works with
      // padded bounds, so TestPoint decides whether the point is really inside. Sensors are found
      // like solid shapes.
      if ((mask & (1u << link->layer)) == 0 || !fixture->TestPoint(point)) return true;
      found.push_back(link->shape);
      return true;
    }
  };
  Collect collect;
  if (!IsFinite(point)) return collect.found;
  collect.point = ToB2(point);
  collect.mask = layerMask;
  b2AABB box;
  box.lowerBound = collect.point - b2Vec2(1e-4f, 1e-4f);
  box.upperBound = collect.point + b2Vec2(1e-4f, 1e-4f);
  impl->world.QueryAABB(&collect, box);
  // The tree reports in its own order, and a split polygon once per piece.
  std::sort(collect.found.begin(), collect.found.end());
  collect.found.erase(std::unique(collect.found.begin(), collect.found.end()), collect.found.end());
  return collect.found;
}

}  // namespace lancers::physics_backend
