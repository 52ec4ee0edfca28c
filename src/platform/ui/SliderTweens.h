#pragma once
#include "platform/tween/Tween.h"

namespace lancers {

class Slider;

namespace Tweens {
// Eases the slider's value to `end` (clamped by the slider as usual); ends with the slider.
Tween SliderValue(Slider& slider, float end, float duration);
}  // namespace Tweens

}  // namespace lancers
