#include "drawing/Cart.h"

namespace lancers {

void Cart::Activate() {}

void Cart::AddPiece(Piece& p) {
  (void)p;
}

}  // namespace lancers
