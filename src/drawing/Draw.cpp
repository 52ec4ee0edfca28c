#include "drawing/Draw.h"

namespace lancers {

void Draw::SetInk(float value) {
  ink_ = value;
}

void Draw::Init() {}

void Draw::Update() {}

void Draw::ClrScr() {}

bool Draw::isBuiltIn(const Piece& p) const {
  for (const Ref<Piece>& b : builtinPieces_)
    if (b.get() == &p) return true;
  return false;
}

void Draw::Activate() {}

void Draw::quickCheck(Vector2 cursorPosition) {
  (void)cursorPosition;
}

void Draw::FinalizeDraw() {}

void Draw::CheckJoints() {}

Piece* Draw::FindNearestPiece(Piece& p, const std::vector<Ref<Piece>>& pieces, int offset) const {
  (void)p;
  (void)pieces;
  (void)offset;
  return nullptr;
}

void Draw::Join(Piece* a, Piece* b) {
  if (a && b) a->Join(*b);
}

void Draw::MarkLink(Piece& item, bool conn) {
  (void)item;
  (void)conn;
}

}  // namespace lancers
