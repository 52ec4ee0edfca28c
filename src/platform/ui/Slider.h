#pragma once
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace lancers {

// A value between minValue and maxValue, always clamped (and rounded with wholeNumbers). The
// fill rect, when set, is stretched from the left to the value's fraction of its parent by its
// anchors. Pressing or dragging on the slider sets the value from the pointer's x across the
// slider's own rect. onValueChanged is raised with the new value whenever it changes.
class Slider : public Selectable {
 public:
  Ref<RectTransform> fillRect;
  Event<float> onValueChanged;

  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.template Requires<RectTransform>()
        .Field("interactable", &Slider::interactable)
        .Field("minValue", &Slider::minValue_)
        .Field("maxValue", &Slider::maxValue_)
        .Field("wholeNumbers", &Slider::wholeNumbers_)
        .Field("value", &Slider::value_)
        .Field("fillRect", &Slider::fillRect)
        .Op("SetValue", &Slider::SetValue);
  }

  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  bool wholeNumbers() const { return wholeNumbers_; }
  float value() const { return Constrain(value_); }
  // 0 at minValue, 1 at maxValue (0 when the range is empty).
  float normalizedValue() const;

  void SetMinValue(float v);
  void SetMaxValue(float v);
  void SetWholeNumbers(bool v);
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  void SetNormalizedValue(float t);

  void Awake() override;
  void OnPointerDown(Vector2 screen) override { OnDrag(screen); }
  void OnDrag(Vector2 screen) override;

 private:
  float Constrain(float v) const;
  void Apply(float v, bool notify);
  void UpdateFill() const;

  float minValue_ = 0;
  float maxValue_ = 1;
  bool wholeNumbers_ = false;
  float value_ = 0;
};

}  // namespace lancers
