/*
 * Registers the concrete screen UI components by name. Call bindings look up the part before the
 * last dot among the registered names, so renaming a string here makes existing bindings to it
 * fail to load.
 */
#include "platform/ui/RegisterUiTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace lancers {

void RegisterUiTypes(TypeRegistry& registry) {
  // Canvas, Image and InputField declare that they require this type.
  registry.Register<RectTransform>("RectTransform");
  registry.Register<Canvas>("Canvas");
  registry.Register<Text>("Text");
  registry.Register<Image>("Image");
  registry.Register<Button>("Button");
  registry.Register<Slider>("Slider");
  registry.Register<InputField>("InputField");
  registry.Register<EventSystem>("EventSystem");
}

}  // namespace lancers
