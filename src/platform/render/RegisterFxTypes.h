#pragma once

namespace lancers {

class TypeRegistry;

// Registers the particle system and the animator.
void RegisterFxTypes(TypeRegistry& registry);

}  // namespace lancers
