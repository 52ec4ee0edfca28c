#pragma once

namespace lancers {
class TypeRegistry;
// The component types of src/screens/. The app and this folder's tests both call it.
void RegisterScreensTypes(TypeRegistry& registry);
}  // namespace lancers
