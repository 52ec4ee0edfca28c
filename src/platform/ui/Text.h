#pragma once
#include <string>

#include "platform/core/FieldCodec.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace lancers {

enum class TextAlign { Left, Center, Right };
inline const EnumTable<TextAlign>& DescribeEnum(TextAlign*) {
  static const EnumTable<TextAlign> table{
      {"Left", TextAlign::Left}, {"Center", TextAlign::Center}, {"Right", TextAlign::Right}};
  return table;
}

// A text label. It wraps to the rect's width, sits centred vertically, and is aligned left,
// centre or right. fontSize is in reference units, so text scales with the canvas. Code
// points the Latin font lacks (CJK) come from the fallback font of the text rasterizer.
class Text : public Graphic {
 public:
  std::string text;
  int fontSize = 32;
  TextAlign alignment = TextAlign::Left;
  bool bold = false;

  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.template Requires<RectTransform>()
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize,
               [](const int& v) {
                 return v >= 1 && v <= 1024 ? std::string()
                                            : std::string("fontSize must be from 1 to 1024");
               })
        .Field("color", &Text::color)
        .Field("alignment", &Text::alignment)
        .Field("bold", &Text::bold)
        .Field("raycastTarget", &Text::raycastTarget)
        .Op("SetText", &Text::SetText);
  }

  void SetText(const std::string& value) { text = value; }
  void Draw(const RectGeometry& rect, UiDrawContext& context) const override;
};

}  // namespace lancers
