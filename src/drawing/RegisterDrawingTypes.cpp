/*
 * Registers the drawing components with the type registry, each under a string equal to its class
 * name; Weapon, whose description requires a Piece, is registered after it.
 */
#include "drawing/RegisterDrawingTypes.h"

#include "drawing/Cart.h"
#include "drawing/Draw.h"
#include "drawing/Piece.h"
#include "drawing/PieceVisual.h"
#include "drawing/TutorialHand.h"
#include "drawing/Weapon.h"
#include "drawing/WheelVisual.h"
#include "platform/core/TypeRegistry.h"

namespace lancers {

void RegisterDrawingTypes(TypeRegistry& registry) {
  registry.Register<Piece>("Piece");
  registry.Register<PieceVisual>("PieceVisual");
  registry.Register<WheelVisual>("WheelVisual");
  registry.Register<TutorialHand>("TutorialHand");
  registry.Register<Cart>("Cart");
  registry.Register<Weapon>("Weapon");
  registry.Register<Draw>("Draw");
}

}  // namespace lancers
