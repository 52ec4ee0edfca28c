#pragma once

namespace lancers {
class TypeRegistry;
// Registers every component type of the build: the engine's own and the game's.
void RegisterAllTypes(TypeRegistry& registry);
}  // namespace lancers
