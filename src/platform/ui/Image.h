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

enum class ImageType { Simple, Sliced };
inline const EnumTable<ImageType>& DescribeEnum(ImageType*) {
  static const EnumTable<ImageType> table{{"Simple", ImageType::Simple},
                                          {"Sliced", ImageType::Sliced}};
  return table;
}

// A sprite (or a plain colour when there is none) stretched over the rect, tinted by colour,
// turned and scaled with the rect. A sliced image keeps its border (sprite pixels, shown at
// pixelsPerUnit per reference unit) unstretched and stretches the edges and the middle; a rect
// too small for two borders shrinks them all alike. With a horizontal fill only the left
// fillAmount of the rect is drawn: a simple image crops the sprite with it, a sliced one is
// laid out in the shorter rect, so a bar keeps its rounded ends.
class Image : public Graphic {
 public:
  std::shared_ptr<Sprite> sprite;
  ImageType imageType = ImageType::Simple;
  Vector4 border{0, 0, 0, 0};  // left, bottom, right, top in sprite pixels
  float pixelsPerUnit = 1;
  ImageFill fillMethod = ImageFill::None;
  float fillAmount = 1;

  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.template Requires<RectTransform>()
        .Field("sprite", &Image::sprite,
               [](const Image& image, const std::shared_ptr<Sprite>&) {
                 return image.BorderProblem();
               })
        .Field("color", &Image::color)
        .Field("raycastTarget", &Image::raycastTarget)
        .Field("imageType", &Image::imageType)
        .Field("border", &Image::border,
               [](const Image& image, const Vector4&) { return image.BorderProblem(); })
        .Field("pixelsPerUnit", &Image::pixelsPerUnit,
               [](const float& v) {
                 return v > 0 ? std::string() : std::string("pixelsPerUnit must be above 0");
               })
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillAmount", &Image::fillAmount, [](const float& v) {
          return v >= 0 && v <= 1 ? std::string() : std::string("fillAmount must be from 0 to 1");
        });
  }

  // Why the border does not suit the sprite (negative, or wider or taller than it), or "".
  std::string BorderProblem() const;
  void Draw(const RectGeometry& rect, UiDrawContext& context) const override;
};

}  // namespace lancers
