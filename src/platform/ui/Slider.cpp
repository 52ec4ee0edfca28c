/*
 * Setters lead into Apply, which constrains the value, stores it, moves the fill's right anchor
 * and only then raises onValueChanged, so a handler sees the finished state. Pointer presses and
 * drags take the same path through SetNormalizedValue and SetValue.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"

namespace lancers {

float Slider::Constrain(float v) const {
  // std::clamp needs its bounds in order; sorting them lets a range run backwards, so 10 to 0
  // still clamps into 0..10.
  float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
  v = std::clamp(v, lo, hi);
  if (wholeNumbers_) v = std::round(v);
  return v;
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero. A backwards one works: in 10 to 0, value 7.5 gives -2.5 /
  // -10 = 0.25.
  if (maxValue_ == minValue_) return 0;
  return std::clamp((value() - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::Apply(float v, bool notify) {
  float before = value();
  value_ = Constrain(v);
  UpdateFill();
  if (notify && value_ != before) onValueChanged.Raise(value_);
}

void Slider::SetValue(float v) {
  Apply(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
  Apply(v, false);
}

void Slider::SetNormalizedValue(float t) {
  SetValue(minValue_ + (maxValue_ - minValue_) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::SetMinValue(float v) {
  float before = value();
  minValue_ = v;
  Apply(before, true);
}

void Slider::SetMaxValue(float v) {
  float before = value();
  maxValue_ = v;
  Apply(before, true);
}

void Slider::SetWholeNumbers(bool v) {
  float before = value();
  wholeNumbers_ = v;
  Apply(before, true);
}

void Slider::Awake() {
  Apply(value_, false);
}

void Slider::OnDrag(Vector2 screen) {
  auto* rect = GetComponent<RectTransform>();
  if (!rect) return;
  RectGeometry g = rect->Geometry();
  if (g.size.x <= 0) return;
  Vector2 local = g.ToLocal(screen);
  // NaN would slip through the clamps, whose comparisons are false for it, and be stored.
  if (std::isnan(local.x)) return;
  // On a rect 200 wide starting at -100, local x 50 gives 150 / 200 = 0.75.
  SetNormalizedValue((local.x - g.localMin().x) / g.size.x);
}

void Slider::UpdateFill() const {
  RectTransform* fill = fillRect.get();
  if (!fill) return;
  fill->anchorMin.x = 0;
  fill->anchorMax.x = normalizedValue();
}

}  // namespace lancers
