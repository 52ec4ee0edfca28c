#pragma once
#include <memory>
#include <vector>

#include "drawing/Piece.h"
#include "platform/core/Engine.h"
#include "platform/core/Template.h"

namespace lancers {

// The root of a vehicle: its built-in parts, its body pieces and the drive force the drive
// components use.
class Cart : public Behaviour {
 public:
  float thrust = 15;
  std::vector<std::shared_ptr<Template>> pieceReferences;  // [0]: the drawn-piece template
  std::vector<Ref<Piece>> wheels;
  std::vector<Ref<Piece>> weapons;  // entries may be missing
  Ref<Piece> seat;
  std::vector<Ref<Piece>> pieces;
  bool complete = false;
  Ref<Piece> frontWheel;
  Ref<Piece> backWheel;
  bool isBoss = false;

  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.Field("thrust", &Cart::thrust)
        .Field("pieceReferences", &Cart::pieceReferences)
        .Field("wheels", &Cart::wheels)
        .Field("weapons", &Cart::weapons)
        .Field("seat", &Cart::seat)
        .Field("pieces", &Cart::pieces)
        .Field("complete", &Cart::complete)
        .Field("frontWheel", &Cart::frontWheel)
        .Field("backWheel", &Cart::backWheel)
        .Field("isBoss", &Cart::isBoss)
        .Op("Activate", &Cart::Activate);
  }

  void Activate();
  void AddPiece(Piece& p);
  void Update() override;
};

}  // namespace lancers
