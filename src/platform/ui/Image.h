#pragma once
#include <memory>
#include <string>

#include "platform/core/FieldCodec.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace lancers {

enum class ImageFill { None, Horizontal };
inline const EnumTable<ImageFill>& DescribeEnum(ImageFill*) {
  static const EnumTable<ImageFill> table{{"None", ImageFill::None},
                                          {"Horizontal", ImageFill::Horizontal}};
  return table;
}

// A sprite (or a plain colour when there is none) stretched over the rect, tinted by colour.
// With a horizontal fill only the left fillAmount of the rect and of the sprite is drawn.
// Drawn axis-aligned: a rotated image draws over its bounding box.
class Image : public Graphic {
 public:
  std::shared_ptr<Sprite> sprite;
  ImageFill fillMethod = ImageFill::None;
  float fillAmount = 1;

  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.template Requires<RectTransform>()
        .Field("sprite", &Image::sprite)
        .Field("color", &Image::color)
        .Field("raycastTarget", &Image::raycastTarget)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillAmount", &Image::fillAmount, [](const float& v) {
          return v >= 0 && v <= 1 ? std::string() : std::string("fillAmount must be from 0 to 1");
        });
  }

  void Draw(const RectGeometry& rect, UiDrawContext& context) const override;
};

}  // namespace lancers
