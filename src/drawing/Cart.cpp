/*
 * Takes a cart from being held still to moving freely. AddPiece holds new pieces kinematic,
 * Activate releases all the parts and picks the outermost wheels, and from then on Update breaks
 * off wheels that have strayed too far from the seat.
 */
#include "drawing/Cart.h"

#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/FixedJoint2D.h"

namespace lancers {

namespace {

void Release(const Ref<Piece>& piece) {
  if (piece && piece->rb()) piece->rb()->SetIsKinematic(false);
}

}  // namespace

void Cart::Activate() {
  for (const Ref<Piece>& piece : pieces) Release(piece);
  // Gives the comparisons below a starting wheel; if the first entry is missing, the first wheel
  // present takes its place.
  if (!wheels.empty()) frontWheel = backWheel = wheels.front();
  for (const Ref<Piece>& wheel : wheels) {
    if (!wheel) continue;
    Release(wheel);
    // Nothing holds it: it falls off at once.
    if (!wheel->GetComponent<FixedJoint2D>()) wheel->Hit(wheel->hp + 1);
    const float x = wheel->transform().position().x;
    if (!backWheel || x < backWheel->transform().position().x) backWheel = wheel;
    if (!frontWheel || x > frontWheel->transform().position().x) frontWheel = wheel;
  }
  for (const Ref<Piece>& weapon : weapons) Release(weapon);
  Release(seat);
  gameObject().SetActive(true);
}

void Cart::AddPiece(Piece& p) {
  pieces.push_back(&p);
  if (p.rb()) p.rb()->SetIsKinematic(true);
}

void Cart::Update() {
  if (!seat) return;
  const Vector3 seatAt = seat->transform().position();
  const float reach = isBoss ? 60.0f : 10.0f;
  for (const Ref<Piece>& wheel : wheels) {
    if (!wheel) continue;
    // One more than the remaining health, so a single hit is enough to kill the wheel.
    if (glm::distance(wheel->transform().position(), seatAt) > reach) wheel->Hit(wheel->hp + 1);
  }
}

}  // namespace lancers
