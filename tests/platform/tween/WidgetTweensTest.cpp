/*
 * Runs the camera and slider tweens on real components, checking their end values and that a tween
 * ends with the component it drives.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/CameraTweens.h"
#include "platform/render/RegisterRenderTypes.h"
#include "platform/ui/RegisterUiTypes.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SliderTweens.h"
#include "tests/platform/tween/TweenTestEngine.h"

namespace lancers::test {

TEST(WidgetTweens, FieldOfViewAndSliderValueReachTheirEndsAndDieWithTheirWidget) {
  TweenEngine t;
  // Both sets of types are registered before AddComponent creates a component from them.
  RegisterRenderTypes(t.engine.registry());
  RegisterUiTypes(t.engine.registry());
  Camera* camera = t.Make("Camera").AddComponent<Camera>();
  Slider* slider = t.Make("Slider").AddComponent<Slider>();
  slider->SetMaxValue(10);

  Tweens::FieldOfView(*camera, 30, 0.5f);
  Tweens::SliderValue(*slider, 25, 0.5f);  // beyond the maximum: the slider clamps
  // One frame more than the 30 that make up 0.5 s, so both tweens are finished.
  t.Frames(31);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 30);
  EXPECT_FLOAT_EQ(slider->value(), 10);

  Tween late = Tweens::FieldOfView(*camera, 90, 1);
  DestroyImmediate(camera);
  t.Frames(5);  // would touch the destroyed camera if the tween outlived it
  // 5 frames are far short of its one second, so only the camera's destruction can have ended it.
  EXPECT_FALSE(late.IsActive());
}

}  // namespace lancers::test
