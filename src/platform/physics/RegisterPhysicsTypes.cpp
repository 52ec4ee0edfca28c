/*
 * Pairs each physics component class with a string key in the registry passed in. Class and key
 * are written separately, so renaming a class leaves its key unchanged, and a new component type
 * needs its own line here.
 */
#include "platform/physics/RegisterPhysicsTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace lancers {

void RegisterPhysicsTypes(TypeRegistry& registry) {
  registry.Register<Rigidbody2D>("Rigidbody2D");
  registry.Register<BoxCollider2D>("BoxCollider2D");
  registry.Register<CircleCollider2D>("CircleCollider2D");
  registry.Register<PolygonCollider2D>("PolygonCollider2D");
  registry.Register<CapsuleCollider2D>("CapsuleCollider2D");
  registry.Register<FixedJoint2D>("FixedJoint2D");
}

}  // namespace lancers
