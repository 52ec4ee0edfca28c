#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "drawing/Cart.h"
#include "drawing/Piece.h"
#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/render/LineRenderer.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Slider.h"

namespace lancers {

// The drawing of the player's cart body: reads the pointer in the drawing state, samples the
// stroke into a line, spends ink and turns finished strokes into welded pieces.
class Draw : public Behaviour {
 public:
  Ref<LineRenderer> line;
  Ref<GameObject> cursor;
  Ref<Slider> inkPot;  // children "InkText" and "OutInkText"
  float inkStart = 20;
  float inkStep = 2;
  Ref<Cart> cart;
  // A finished stroke too short to lay a piece; its ink is given back first (the amount).
  Event<float> onStrokeWithoutPiece;

 private:
  bool isNowDrawing_ = false;

 public:
  static constexpr float drawStep = 0.25f;
  static constexpr float partStep = 0.55f;
  // However much ink a record gives, a cart carries at most this many drawn pieces and a stroke
  // this many line points, so that a fight frame's cost stays bounded. Real carts have a few
  // dozen pieces; 512 takes about 280 units of ink, an Ink level past 130.
  static constexpr size_t kMaxDrawnPieces = 512;
  static constexpr int kMaxStrokePoints = 4096;

 private:
  std::vector<Ref<Piece>> builtinPieces_;
  float ink_ = 0;
  bool strokeOpen_ = false;        // pressed since the last stroke was finished
  std::vector<Ref<Piece>> drawn_;  // made by FinalizeDraw since Init or ClrScr
  std::vector<std::pair<uint64_t, uint64_t>> activated_;  // (a, b) welded by Activate
  Tween shake_;

 public:
  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.Field("line", &Draw::line)
        .Field("cursor", &Draw::cursor)
        .Field("inkPot", &Draw::inkPot)
        .Field("inkStart", &Draw::inkStart)
        .Field("inkStep", &Draw::inkStep)
        .Field("cart", &Draw::cart)
        .Op("ClrScr", &Draw::ClrScr)
        .Op("Activate", &Draw::Activate);
  }

  float Ink() const { return ink_; }
  void SetInk(float value);

  void Init();
  void Update() override;
  void ClrScr();
  bool isBuiltIn(const Piece& p) const;
  void Activate();
  void quickCheck(Vector2 cursorPosition);
  void FinalizeDraw();
  void CheckJoints();

  bool isNowDrawing() const { return isNowDrawing_; }
  const std::vector<Ref<Piece>>& builtinPieces() const { return builtinPieces_; }

 private:
  class Candidates;  // the entries of one list FindNearestPiece may choose, by position
  Piece* FindNearestPiece(Piece& p, const std::vector<Ref<Piece>>& pieces, int offset) const;
  Piece* FindNearestPiece(Piece& p, const Candidates& candidates) const;
  void Join(Piece* a, Piece* b);
  void JoinOnce(Piece* a, Piece* b);
  void MarkLink(Piece& item, bool conn);
  void Append(Vector3 point);
  GameObject* InkText() const;
  GameObject* OutInkText() const;
  void SetInkTextColor(const Color& color);
  void ShakeInkPot();
  void RefundStroke();
};

}  // namespace lancers
