#pragma once

namespace lancers {
class TypeRegistry;
// The component types of src/services/. The app and this folder's tests both call it.
void RegisterServicesTypes(TypeRegistry& registry);
}  // namespace lancers
