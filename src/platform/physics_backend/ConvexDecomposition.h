#pragma once

#include <span>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/physics_backend/PhysicsResult.h"

namespace lancers::physics_backend {

// Largest piece the physics engine accepts as one convex polygon.
constexpr int kMaxConvexPieceVertices = 8;

// Splits a simple polygon given in either winding into convex counter-clockwise pieces of at most
// kMaxConvexPieceVertices vertices that together cover it. Points closer together than the
// engine's welding distance and straight-line points are dropped first; slivers too thin to
// simulate are left out. Fails, naming the offending points or edges, for fewer than three usable
// points, non-finite coordinates, zero area or crossing edges.
PhysicsResult<std::vector<std::vector<glm::vec2>>> DecomposeIntoConvexPieces(
    std::span<const glm::vec2> points);

// The checks of DecomposeIntoConvexPieces that need no splitting (point count, finite
// coordinates, area, crossing edges): empty when the outline passes them, else the fault.
std::string OutlineFault(std::span<const glm::vec2> points);

// Whether a convex piece still encloses some area once the engine welds its near points;
// pieces that do not are left out rather than replaced by a stand-in box.
bool SurvivesWelding(std::span<const glm::vec2> piece);

}  // namespace lancers::physics_backend
