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
// An outline (the glyphs grown by outlineWidth) and a shadow (the outlined glyphs moved by
// shadowOffset, +y up) draw under the glyphs when their colours are not transparent; both
// are in reference units, so they scale with the canvas too, and fade with color's alpha.
class Text : public Graphic {
 public:
  std::string text;
  int fontSize = 32;
  TextAlign alignment = TextAlign::Left;
  bool bold = false;
  Color outlineColor = Color::Clear();
  float outlineWidth = 0;
  Color shadowColor = Color::Clear();
  Vector2 shadowOffset{0, 0};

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
        .Field("outlineColor", &Text::outlineColor)
        .Field("outlineWidth", &Text::outlineWidth,
               [](const float& v) {
                 return v >= 0 && v <= 16 ? std::string()
                                          : std::string("outlineWidth must be from 0 to 16");
               })
        .Field("shadowColor", &Text::shadowColor)
        .Field("shadowOffset", &Text::shadowOffset)
        .Op("SetText", &Text::SetText);
  }

  void SetText(const std::string& value) { text = value; }
  void Draw(const RectGeometry& rect, UiDrawContext& context) const override;
};

}  // namespace lancers
