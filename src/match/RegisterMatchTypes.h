#pragma once

namespace lancers {
class TypeRegistry;
// The component types of src/match/. The app and this folder's tests both call it.
void RegisterMatchTypes(TypeRegistry& registry);
}  // namespace lancers
