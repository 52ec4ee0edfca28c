#pragma once

namespace lancers {
class TypeRegistry;
// The component types of src/camera/. The app and this folder's tests both call it.
void RegisterCameraTypes(TypeRegistry& registry);
}  // namespace lancers
