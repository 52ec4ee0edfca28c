#pragma once

namespace lancers {

class TypeRegistry;

// Canvas, RectTransform, Text, Image, Button, Slider, InputField and EventSystem.
void RegisterUiTypes(TypeRegistry& registry);

}  // namespace lancers
