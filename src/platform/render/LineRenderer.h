#pragma once
#include <string>
#include <vector>

#include "platform/core/TypeRegistry.h"
#include "platform/render/Bounds.h"
#include "platform/render/Renderer.h"
#include "platform/render/Tintable.h"

namespace lancers {

// A polyline through its positions, flat in the view's xy plane, unlit. The drawn width is
// startWidth × widthMultiplier and the drawn colour is startColor: the end values are kept for
// the game to read and set, but one line has one width and one colour.
class LineRenderer : public Renderer, public Tintable {
 public:
  std::vector<Vector3> positions;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  float widthMultiplier = 1;
  Color startColor = Color::White();
  Color endColor = Color::White();
  bool useWorldSpace = true;  // false: positions are in the object's local space
  int sortingOrder = 0;
  // A disc of the line's width at every point: rounded joins and caps. Meant for opaque
  // lines (a translucent one shows the discs where they overlap the strip).
  bool roundJoins = false;

  int positionCount() const { return static_cast<int>(positions.size()); }
  // Grows with points at the origin or drops points from the end; negative counts clear.
  void SetPositionCount(int count);
  // Out-of-range indices are ignored (set) or read as the origin (get).
  void SetPosition(int index, Vector3 position);
  Vector3 GetPosition(int index) const;
  // Appends one point at the end (a stroke growing as the finger moves).
  void AddPosition(Vector3 position) { positions.push_back(position); }
  // The last point; the origin when the line is empty.
  Vector3 LastPosition() const { return positions.empty() ? Vector3(0, 0, 0) : positions.back(); }
  void SetPositions(const std::vector<Vector3>& points) { positions = points; }
  // The points in world space, as they are drawn.
  std::vector<Vector3> WorldPositions() const;
  // The world box around the points (without the width).
  Bounds bounds() const override;

  Color GetColor() const override { return startColor; }
  void SetColor(const Color& value) override {
    startColor = value;
    endColor = value;
  }

  void CollectDraw(render_backend::DrawList& list, RenderContext& context) override;

  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    auto notNegative = [](const float& v) {
      return v >= 0 ? std::string() : std::string("a line width must not be negative");
    };
    t.Field("positions", &LineRenderer::positions)
        .Field("startWidth", &LineRenderer::startWidth, notNegative)
        .Field("endWidth", &LineRenderer::endWidth, notNegative)
        .Field("widthMultiplier", &LineRenderer::widthMultiplier, notNegative)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("sortingOrder", &LineRenderer::sortingOrder)
        .Field("roundJoins", &LineRenderer::roundJoins);
  }
};

}  // namespace lancers
