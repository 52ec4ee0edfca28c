#pragma once
#include <string>

#include "platform/core/TypeRegistry.h"
#include "platform/render_backend/TextLayout.h"
#include "platform/render/Renderer.h"
#include "platform/render/Tintable.h"

namespace lancers {

// Which point of the text box sits at the object's origin.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

inline const EnumTable<TextAnchor>& DescribeEnum(TextAnchor*) {
  static const EnumTable<TextAnchor> table{
      {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
      {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
      {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
      {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
      {"LowerRight", TextAnchor::LowerRight}};
  return table;
}

enum class TextMeshAlignment { Left, Center, Right };

inline const EnumTable<TextMeshAlignment>& DescribeEnum(TextMeshAlignment*) {
  static const EnumTable<TextMeshAlignment> table{{"Left", TextMeshAlignment::Left},
                                                  {"Center", TextMeshAlignment::Center},
                                                  {"Right", TextMeshAlignment::Right}};
  return table;
}

// Text standing in the world (names over carts, score pop-ups), unlit, in the object's xy plane.
// The glyphs are rasterized at fontSize pixels per em (0: kDefaultFontSize) and each of those
// pixels is characterSize / 10 world units, so fontSize 100 with characterSize 0.1 gives lines
// about one unit high.
class TextMesh : public Renderer, public Tintable {
 public:
  std::string text;
  int fontSize = 0;
  float characterSize = 1;
  TextAnchor anchor = TextAnchor::UpperLeft;
  TextMeshAlignment alignment = TextMeshAlignment::Left;
  Color color = Color::White();
  bool bold = false;
  int sortingOrder = 0;

  static constexpr int kDefaultFontSize = 32;

  // What the renderer lays out: the pixel size, alignment and weight.
  render_backend::TextStyle style() const;
  // World units per layout pixel at scale 1.
  float unitsPerPixel() const { return characterSize * 0.1f; }
  // The anchor as a point of the box, 0..1 from its bottom-left.
  static Vector2 Pivot(TextAnchor anchor);

  Color GetColor() const override { return color; }
  void SetColor(const Color& value) override { color = value; }

  void CollectDraw(render_backend::DrawList& list, RenderContext& context) override;

  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.Field("text", &TextMesh::text)
        .Field("fontSize", &TextMesh::fontSize,
               [](const int& v) {
                 return v >= 0 && v <= 1024 ? std::string()
                                            : std::string("fontSize must be between 0 and 1024");
               })
        .Field("characterSize", &TextMesh::characterSize,
               [](const float& v) {
                 return v >= 0 ? std::string() : std::string("characterSize must not be negative");
               })
        .Field("anchor", &TextMesh::anchor)
        .Field("alignment", &TextMesh::alignment)
        .Field("color", &TextMesh::color)
        .Field("bold", &TextMesh::bold)
        .Field("sortingOrder", &TextMesh::sortingOrder);
  }
};

}  // namespace lancers
