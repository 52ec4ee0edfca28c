/*
 * Animates a slider by reading value() and writing through SetValue, so steps that change the
 * value raise onValueChanged.
 */
#include "platform/ui/SliderTweens.h"

#include "platform/tween/Tweens.h"
#include "platform/ui/Slider.h"

namespace lancers::Tweens {

Tween SliderValue(Slider& slider, float end, float duration) {
  return ToFloat(
      slider, [&slider] { return slider.value(); }, [&slider](float v) { slider.SetValue(v); }, end,
      duration);
}

}  // namespace lancers::Tweens
