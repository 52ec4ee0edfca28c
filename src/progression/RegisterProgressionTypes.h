#pragma once

namespace lancers {
class TypeRegistry;
// The component types of src/progression/. The app and this folder's tests both call it.
void RegisterProgressionTypes(TypeRegistry& registry);
}  // namespace lancers
