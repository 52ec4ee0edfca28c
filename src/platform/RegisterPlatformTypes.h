#pragma once

namespace lancers {
class TypeRegistry;
// The engine's own component types (physics, rendering, screens, audio).
void RegisterPlatformTypes(TypeRegistry& registry);
}  // namespace lancers
