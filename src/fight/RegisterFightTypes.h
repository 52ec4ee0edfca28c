#pragma once

namespace lancers {
class TypeRegistry;
// The component types of src/fight/. The app and this folder's tests both call it.
void RegisterFightTypes(TypeRegistry& registry);
}  // namespace lancers
