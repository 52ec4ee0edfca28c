#pragma once

namespace lancers {
class TypeRegistry;
// The component types of src/drawing/. The app and this folder's tests both call it.
void RegisterDrawingTypes(TypeRegistry& registry);
}  // namespace lancers
