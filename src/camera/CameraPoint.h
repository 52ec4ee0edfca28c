#pragma once
#include "drawing/Cart.h"
#include "drawing/Piece.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"

namespace lancers {

// Swaps the main camera to the fight view when the fight starts, then keeps its own object
// between the two seats, zooming in at the end of the match.
class CameraPoint : public Behaviour {
 public:
  Ref<Cart> player;
  Ref<Cart> enemy;

 private:
  Ref<Piece> seatPlayer_;
  Ref<Piece> seatEnemy_;
  float zoom_ = 0;
  int counter_ = 0;

 public:
  float zoomX = 40;
  float zoom6 = 30;

  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.Field("player", &CameraPoint::player)
        .Field("enemy", &CameraPoint::enemy)
        .Field("zoomX", &CameraPoint::zoomX)
        .Field("zoom6", &CameraPoint::zoom6)
        .Op("Init", &CameraPoint::Init);
  }

  void Init();
  void Update() override;

  Piece* seatPlayer() const { return seatPlayer_.get(); }
  Piece* seatEnemy() const { return seatEnemy_.get(); }
  float zoom() const { return zoom_; }
  int counter() const { return counter_; }

 private:
  void CameraSwap();
  void CameraSwapSmooth(Camera* main);
};

}  // namespace lancers
