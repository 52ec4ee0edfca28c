#pragma once

namespace lancers {

class TypeRegistry;

// Rigidbody2D, the collider shapes and FixedJoint2D.
void RegisterPhysicsTypes(TypeRegistry& registry);

}  // namespace lancers
