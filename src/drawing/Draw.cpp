/*
 * Turns pointer strokes into chains of pieces joined to a cart and pays for them with ink. Init
 * must run first, since it records the built-in pieces and fills the ink. While a stroke is held,
 * Update adds points through Append, which spends ink by length. The release leads to
 * FinalizeDraw, which lays and joins the pieces, hands them to the cart and has CheckJoints
 * refresh the link marks. Activate later makes the joints between built-in parts and drawn pieces,
 * and ClrScr takes the drawing back.
 */
#include "drawing/Draw.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>

#include <glm/geometric.hpp>

#include "platform/audio/SoundCue.h"
#include "platform/core/ObjectCloner.h"
#include "platform/core/PointGrid.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/render/Camera.h"
#include "platform/system/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/SliderTweens.h"
#include "platform/ui/Text.h"
#include "services/MatchContext.h"
#include "services/MyAD.h"

namespace lancers {

namespace {

// The default joining distance, and also the cell size of the search grid.
constexpr float kQuickReach = 1.6f;
constexpr float kLoopClose = 1.375f;
constexpr float kShowStep = 0.025f;
// How many of the newest pieces of a stroke are left out when it looks for a crossing with itself;
// close neighbours would otherwise always be the nearest.
constexpr int kOwnStrokeSkip = 10;
const Color kLowInk{0, 0.57f, 0.97f, 1};
const Color kGreen{0, 1, 0, 1};

float Distance(const Component& a, const Component& b) {
  return glm::distance(a.transform().position(), b.transform().position());
}

float Distance2D(const Component& a, Vector2 point) {
  const Vector3 p = a.transform().position();
  return glm::distance(Vector2(p.x, p.y), point);
}

bool Contains(const std::vector<Ref<Piece>>& list, const Piece* p) {
  for (const Ref<Piece>& entry : list)
    if (entry.get() == p) return true;
  return false;
}

void SetShown(GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

// The piece a weapon's template already joins it to, if any.
Piece* HolderOf(const Piece& weapon) {
  // Joints without a connected body, or whose body carries no Piece, are passed over, so the first
  // joint that leads to a Piece decides.
  for (FixedJoint2D* joint : weapon.gameObject().GetComponents<FixedJoint2D>())
    if (joint->connectedBody())
      if (Piece* holder = joint->connectedBody()->gameObject().GetComponent<Piece>()) return holder;
  return nullptr;
}

}  // namespace

// A long stroke asks for the nearest piece once per new piece and once per piece in
// CheckJoints; scanning the whole list each time made finishing it quadratic. The candidates
// are bucketed by position once, and each question measures only those in the cells around it.
// Positions are read when an entry is added: they hold while one FinalizeDraw or CheckJoints
// runs (no physics step, no move in between).
class Draw::Candidates {
 public:
  explicit Candidates(const Draw& draw) : draw_(draw) {}

  // Adds pieces[i] under its list index i, unless it is missing or built in.
  void Add(const std::vector<Ref<Piece>>& pieces, size_t i) {
    Piece* q = pieces[i].get();
    if (!q || draw_.isBuiltIn(*q)) return;
    const Vector3 at = q->transform().position();
    // The grid's id is the entry's place in entries_, read before the push below. It differs from
    // the list index i as soon as a piece has been skipped.
    grid_.Insert({at.x, at.y}, static_cast<int>(entries_.size()));
    entries_.push_back({q, at, i});
  }
  // Adds the entries of `pieces` before its last `offset` ones.
  void AddAll(const std::vector<Ref<Piece>>& pieces, int offset) {
    for (int i = 0; i < static_cast<int>(pieces.size()) - offset; ++i)
      Add(pieces, static_cast<size_t>(i));
  }

  // Of the entries farther than 0 and nearer than `reach` from `at` (3D), the nearest; of equal
  // distances the earliest in the list, as a scan in list order with a strict comparison finds.
  Piece* Nearest(Vector3 at, float reach) const {
    near_.clear();
    grid_.Near({at.x, at.y}, reach, near_);
    const Entry* best = nullptr;
    float bestDistance = 0;
    for (int id : near_) {
      const Entry& e = entries_[static_cast<size_t>(id)];
      const float d = glm::distance(at, e.at);
      // Leaves out the asking piece itself when it is among the entries, along with anything at
      // exactly its position.
      if (!(d > 0)) continue;
      // Only the first hit is measured against `reach`; later ones must beat it and so lie within
      // reach too. The index settles ties because the grid need not return ids in list order.
      const bool closer =
          best ? d < bestDistance || (d == bestDistance && e.index < best->index) : d < reach;
      if (closer) {
        best = &e;
        bestDistance = d;
      }
    }
    return best ? best->piece : nullptr;
  }

 private:
  struct Entry {
    Piece* piece;
    Vector3 at;
    size_t index;
  };
  const Draw& draw_;
  PointGrid grid_{kQuickReach};
  std::vector<Entry> entries_;
  // Scratch space kept between questions to save allocations; it is why the const Nearest still
  // changes a member.
  mutable std::vector<int> near_;
};

GameObject* Draw::InkText() const {
  if (!inkPot) return nullptr;
  Transform* child = inkPot->transform().Find("InkText");
  return child ? &child->gameObject() : nullptr;
}

GameObject* Draw::OutInkText() const {
  if (!inkPot) return nullptr;
  Transform* child = inkPot->transform().Find("OutInkText");
  return child ? &child->gameObject() : nullptr;
}

void Draw::SetInkTextColor(const Color& color) {
  if (GameObject* label = InkText())
    if (Text* text = label->GetComponent<Text>()) text->color = color;
}

void Draw::ShakeInkPot() {
  if (!inkPot) return;
  // A shake ends where it started; one begun during another would make the gauge creep away.
  shake_.Kill(true);
  shake_ = Tweens::ShakePosition(inkPot->transform(), 0.25f, 50, 20, 90, false, true);
}

// Spending more than is left ends the stroke: with 0.2 left, a segment of 0.3 gives -0.1, so the
// ink becomes 0, drawing stops and the empty label replaces the normal one. Reaching exactly 0
// does not end it.
void Draw::SetInk(float value) {
  ink_ = value;
  if (value < 0) {
    ink_ = 0;
    isNowDrawing_ = false;
    ShakeInkPot();
    SetShown(InkText(), false);
    SetShown(OutInkText(), true);
  }
  if (!inkPot) return;
  if (inkPot->value() < 0.33f * inkPot->maxValue()) SetInkTextColor(kLowInk);
  inkPot->SetValue(ink_);
}

void Draw::Init() {
  SetShown(cursor.get(), false);
  if (cart) {
    auto hold = [](const Ref<Piece>& piece) {
      if (piece && piece->rb()) piece->rb()->SetIsKinematic(true);
    };
    // The built-in parts are held kinematic so that physics does not move them while the player
    // draws around them.
    hold(cart->seat);
    for (const Ref<Piece>& wheel : cart->wheels) hold(wheel);
    for (const Ref<Piece>& weapon : cart->weapons) hold(weapon);
    // Whatever the cart lists at this moment counts as built in from now on: ClrScr keeps it and
    // the nearest-piece searches skip it. Init must therefore run before any stroke adds pieces.
    builtinPieces_ = cart->pieces;
    for (Piece* piece : cart->gameObject().GetComponentsInChildren<Piece>()) {
      if (piece->outline) piece->outline->gameObject().SetActive(true);
      if (piece->checkbox) {
        piece->checkbox->gameObject().SetActive(false);
        piece->checkbox->transform().SetEulerAngles({0, 0, 0});
      }
    }
  }
  drawn_.clear();
  activated_.clear();
  const MatchContext* match = MatchContext::Get();
  const int level = match ? match->Record().lvlInk : 1;
  // Wide, so that a level below the first (a hand-edited record) cannot overflow.
  const float capacity = inkStart + inkStep * static_cast<float>(std::int64_t(level) - 1);
  if (inkPot) {
    // The gauge is filled before SetInk, whose low-ink test reads the gauge's present value and
    // would otherwise judge a stale one.
    inkPot->SetMaxValue(capacity);
    inkPot->SetValue(capacity);
  }
  SetInk(capacity);
  SetShown(InkText(), true);
  SetShown(OutInkText(), false);
}

void Draw::Update() {
  MatchContext* match = MatchContext::Get();
  if (!match || match->isUIClicked() || match->CurrentState() != MatchState::draw) return;
  Camera* camera = Camera::main();
  if (!camera) return;
  const Vector3 world = camera->ScreenToWorldPoint(Input::mousePosition());
  // Strokes are traced at z = -2; FinalizeDraw adds 2, so pieces land at z = 0.
  const Vector3 c{world.x, world.y, -2};
  if (cursor) cursor->transform().SetPosition(c);

  // Repeated calls are harmless to the joints, as JoinOnce remembers the pairs it has handled.
  if (Input::GetKey("Space")) Activate();

  if (Input::GetMouseButtonDown()) {
    // A stroke needs more than 0.5 ink to start, though once started it may run down to nothing.
    if (ink_ > 0.5f) {
      if (line) line->SetPositions({c});
      isNowDrawing_ = true;
      strokeOpen_ = true;
      SetShown(cursor.get(), true);
      MyAD::HideHutui();
    } else {
      ShakeInkPot();
    }
  }

  if (isNowDrawing_ && Input::GetMouseButton() && line) {
    quickCheck({c.x, c.y});
    if (line->positionCount() >= 1) {
      const Vector3 last = line->LastPosition();
      const float d = glm::distance(c, last);
      // Moves up to drawStep are ignored, so a resting pointer adds no points and costs no ink.
      // Shorter moves than 0.5 add the pointer's position itself; longer ones are filled in below.
      if (d > drawStep && d < 0.5f) {
        Append(c);
        match->HideDrawTutor();
      } else if (d >= 0.5f) {
        const Vector3 u = d > 0.00001f ? (c - last) / d : Vector3(0, 0, 0);
        // If drawStep were 0.25, a jump of 1.1 would give n = 4 and points at 0, 0.25, 0.5 and
        // 0.75 from the last one. The loop also watches isNowDrawing_, because Append can end the
        // stroke midway.
        const int n = static_cast<int>(d / drawStep);
        // Trails the pointer by up to two steps; later frames catch up.
        for (int i = 0; i < n && isNowDrawing_; ++i)
          Append(last + u * drawStep * static_cast<float>(i));
      }
    }
  }

  // Only a stroke pressed since the last one was finished: a release that follows a skipped
  // press would otherwise lay the previous stroke's pieces a second time before its line clears.
  if (Input::GetMouseButtonUp() && strokeOpen_ && line && line->positionCount() >= 1)
    FinalizeDraw();
}

// Needs a line that already holds a point, since the ink spent is the length of the newest
// segment. The point that overdraws the ink still stays in the line.
void Draw::Append(Vector3 point) {
  if (line->positionCount() >= kMaxStrokePoints) {
    isNowDrawing_ = false;  // the stroke ends here, as when the ink runs out
    return;
  }
  line->AddPosition(point);
  SoundCue::Play("ink");
  const int n = line->positionCount();
  SetInk(ink_ - glm::distance(line->GetPosition(n - 1), line->GetPosition(n - 2)));
}

void Draw::ClrScr() {
  SetInk(inkPot ? inkPot->maxValue() : ink_);
  SetInkTextColor(Color::White());
  if (inkPot) Tweens::SliderValue(*inkPot, inkPot->maxValue(), 0.5f);
  SetShown(InkText(), true);
  SetShown(OutInkText(), false);
  if (cart) {
    // Only what was drawn goes: the rewarded cannon was earned with a video and stays.
    std::vector<Ref<Piece>> kept;
    for (const Ref<Piece>& piece : cart->pieces) {
      if (!piece || isBuiltIn(*piece)) continue;
      if (Contains(drawn_, piece.get()))
        Destroy(&piece->gameObject());
      else
        kept.push_back(piece);
    }
    // Cleared only after the loop, which uses drawn_ to tell drawn pieces from earned ones.
    drawn_.clear();
    cart->pieces = builtinPieces_;
    for (const Ref<Piece>& piece : kept) cart->pieces.push_back(piece);
  }
  // Runs once the list is rebuilt, so that parts held only by the removed drawing lose their mark.
  CheckJoints();
  if (MatchContext* match = MatchContext::Get()) match->DisallowFight();
}

bool Draw::isBuiltIn(const Piece& p) const {
  return Contains(builtinPieces_, &p);
}

// A stroke that laid no piece would only have cost ink for nothing: the ink comes back, and the
// screens are told so they can say why nothing appeared.
void Draw::RefundStroke() {
  // Adds up the same segment lengths that Append charged. Segments of 0.3 and 0.4 with 5 ink left
  // bring it to 5.7, or to the gauge's maximum if that is lower. A mere click has no length, so
  // the ink stays as it is, but the event is still raised with 0.
  float spent = 0;
  for (size_t i = 1; i < line->positions.size(); ++i)
    spent += glm::distance(line->positions[i - 1], line->positions[i]);
  if (spent > 0) {
    const float full = inkPot ? inkPot->maxValue() : ink_ + spent;
    SetInk(std::min(ink_ + spent, full));
    SetShown(InkText(), true);
    SetShown(OutInkText(), false);
  }
  onStrokeWithoutPiece.Raise(spent);
}

void Draw::Activate() {
  if (!cart) return;
  for (const Ref<Piece>& wheel : cart->wheels) {
    if (!wheel) continue;
    // A wheel's reach grows with its scale: 1.2 gives 1.9. It is joined to all the added pieces
    // within that reach, while the seat and the built-in pieces take only their nearest one.
    const float reach = wheel->transform().localScale().x + 0.7f;
    for (const Ref<Piece>& q : cart->pieces)
      if (q && !isBuiltIn(*q) && Distance(*wheel, *q) < reach) JoinOnce(wheel.get(), q.get());
  }
  Piece* seat = cart->seat.get();
  if (seat) JoinOnce(seat, FindNearestPiece(*seat, cart->pieces, 0));
  if (!cart->weapons.empty()) JoinOnce(cart->weapons.front().get(), seat);
  for (const Ref<Piece>& b : builtinPieces_)
    if (b) JoinOnce(b.get(), FindNearestPiece(*b, cart->pieces, 0));
  for (Piece* piece : cart->gameObject().GetComponentsInChildren<Piece>()) {
    if (piece->outline) piece->outline->gameObject().SetActive(false);
    if (piece->checkbox) piece->checkbox->gameObject().SetActive(false);
  }
}

// Pairs are ordered, so (a, b) and (b, a) count as different. A missing piece is ignored and not
// recorded, which lets a later call succeed once there is something to join.
void Draw::JoinOnce(Piece* a, Piece* b) {
  if (!a || !b) return;
  const std::pair<uint64_t, uint64_t> pair{a->instanceId(), b->instanceId()};
  for (const auto& done : activated_)
    if (done == pair) return;
  activated_.push_back(pair);
  Join(a, b);
}

// Live feedback while drawing: it only switches marks on, as the pointer passes. CheckJoints
// settles them from the real pieces when the stroke is finished.
void Draw::quickCheck(Vector2 cursorPosition) {
  if (!cart) return;
  Piece* seat = cart->seat.get();
  auto near = [&](const Piece& p) { return Distance2D(p, cursorPosition) < kQuickReach; };
  if (seat && near(*seat)) MarkLink(*seat, true);
  for (const Ref<Piece>& wheel : cart->wheels)
    if (wheel && near(*wheel)) MarkLink(*wheel, true);
  for (const Ref<Piece>& piece : builtinPieces_)
    if (piece && near(*piece)) MarkLink(*piece, true);
  for (size_t i = 0; i < cart->weapons.size(); ++i) {
    Piece* weapon = cart->weapons[i].get();
    if (!weapon) continue;
    if (i == 0) {
      // The first weapon follows the seat, which was marked above, so both light up in the same
      // frame. The others follow the piece that holds them.
      if (seat && seat->check) MarkLink(*weapon, true);
    } else if (Piece* holder = HolderOf(*weapon); holder && near(*holder)) {
      MarkLink(*weapon, true);
    }
  }
}

void Draw::FinalizeDraw() {
  isNowDrawing_ = false;
  strokeOpen_ = false;
  SetShown(cursor.get(), false);
  if (!cart || !line) return;
  const std::shared_ptr<Template> pieceTemplate =
      cart->pieceReferences.empty() ? nullptr : cart->pieceReferences.front();
  if (!pieceTemplate) {
    Log::Warn("Draw: the cart \"" + cart->gameObject().name + "\" names no drawn-piece template");
    return;
  }
  std::vector<Ref<Piece>> stroke;
  Candidates earlier(*this);  // cart->pieces holds no piece of this stroke until the end
  earlier.AddAll(cart->pieces, 0);
  Candidates ownStroke(*this);
  size_t ownAdded = 0;
  // Index of the point where the latest piece was laid. It starts at the stroke's first point,
  // which gets no piece itself, so a stroke that never gets farther than partStep from there lays
  // none.
  int last = 0;
  int k = 0;
  const std::vector<Vector3> points = line->positions;
  for (int j = 0; j < static_cast<int>(points.size()); ++j) {
    if (!(glm::distance(points[last], points[j]) > partStep)) continue;
    // The limit counts drawn pieces over all strokes since the last clearing, not just this one.
    if (drawn_.size() >= kMaxDrawnPieces) {
      Log::Warn(
          fmt::format("Draw: a cart carries at most {} drawn pieces; the rest of the stroke "
                      "lays none",
                      kMaxDrawnPieces));
      break;
    }
    GameObject* made = Instantiate(*pieceTemplate, points[j] + Vector3(0, 0, 2),
                                   Quaternion(1, 0, 0, 0), &cart->transform());
    Piece* lp = made ? made->GetComponent<Piece>() : nullptr;
    if (!lp) {
      Log::Warn("Draw: the drawn-piece template of \"" + cart->gameObject().name +
                "\" has no Piece");
      if (made) Destroy(made);
      break;
    }
    made->SetActive(false);
    // Set in advance so that MarkLink, which punches the scale only on a change from unlinked to
    // linked, leaves new pieces still when CheckJoints runs.
    lp->check = true;
    Join(lp, FindNearestPiece(*lp, earlier));
    // With 11 pieces laid, only the first becomes a candidate and the latest ten stay out. A piece
    // can thus join an older part of its own stroke where the line crosses itself.
    for (; ownAdded + size_t{kOwnStrokeSkip} < stroke.size(); ++ownAdded)
      ownStroke.Add(stroke, ownAdded);
    Join(lp, FindNearestPiece(*lp, ownStroke));
    if (!stroke.empty()) Join(lp, stroke.back().get());
    stroke.push_back(lp);
    drawn_.push_back(lp);
    // Held by Ref because ClrScr may destroy the piece before its turn to appear. The fourth
    // piece, with k = 3, shows after 0.075 seconds.
    Ref<GameObject> shown = made;
    Tweens::DelayedCall(*this, static_cast<float>(k) * kShowStep, [shown] {
      if (shown) shown->SetActive(true);
    });
    last = j;
    ++k;
  }
  // A stroke that ends near its start becomes a ring. The last piece is joined to the second one,
  // and three pieces are needed for that to be neither the first nor the last.
  if (stroke.size() >= 3 && Distance(*stroke.front(), *stroke.back()) < kLoopClose) {
    Join(stroke.back().get(), stroke[1].get());
    Log::Info("close link");
  }
  if (!cart->pieces.empty() && !stroke.empty()) {
    Log::Info("attach last piece");
    Join(stroke.back().get(), FindNearestPiece(*stroke.back(), earlier));
  }
  if (stroke.empty()) RefundStroke();
  // Added only now, so that the searches above kept this stroke apart from the earlier pieces.
  for (const Ref<Piece>& piece : stroke) cart->AddPiece(*piece);
  for (Vector3& p : line->positions) p += Vector3(0, 0, 2);
  const bool enough = stroke.size() > 1;
  // Fires one step after the last piece appears: with 20 pieces that one shows at 0.475 seconds
  // and the line goes at 0.5. A single piece is not enough to allow the fight.
  Tweens::DelayedCall(*this, static_cast<float>(k) * kShowStep, [this, enough] {
    if (line) line->SetPositions({});
    MatchContext* match = MatchContext::Get();
    if (enough && match) match->AllowFight();
  });
  CheckJoints();
}

void Draw::CheckJoints() {
  if (!cart) return;
  Candidates candidates(*this);
  candidates.AddAll(cart->pieces, 0);
  for (Piece* piece : cart->gameObject().GetComponentsInChildren<Piece>()) {
    // Weapons are not measured by their own position; the loop below gives them the state of the
    // seat or of their holder.
    if (Contains(cart->weapons, piece)) continue;
    MarkLink(*piece, FindNearestPiece(*piece, candidates) != nullptr);
  }
  for (size_t i = 0; i < cart->weapons.size(); ++i) {
    Piece* weapon = cart->weapons[i].get();
    if (!weapon) continue;
    if (i == 0) {
      if (cart->seat) MarkLink(*weapon, FindNearestPiece(*cart->seat, candidates) != nullptr);
    } else if (Piece* holder = HolderOf(*weapon)) {
      MarkLink(*weapon, FindNearestPiece(*holder, candidates) != nullptr);
    }
  }
}

// Builds the buckets for a single question; callers with many questions should build Candidates
// once and use the other overload.
Piece* Draw::FindNearestPiece(Piece& p, const std::vector<Ref<Piece>>& pieces, int offset) const {
  Candidates candidates(*this);
  candidates.AddAll(pieces, offset);
  return FindNearestPiece(p, candidates);
}

Piece* Draw::FindNearestPiece(Piece& p, const Candidates& candidates) const {
  float reach = kQuickReach;
  // The same wheel reach as in Activate, so a wheel's mark agrees with the joints it will get.
  if (cart && Contains(cart->wheels, &p)) reach = p.transform().localScale().x + 0.7f;
  return candidates.Nearest(p.transform().position(), reach);
}

void Draw::Join(Piece* a, Piece* b) {
  // Accepts null on either side, so search results can be passed in unchecked.
  if (a && b) a->Join(*b);
}

void Draw::MarkLink(Piece& item, bool conn) {
  if (conn) {
    if (!item.check) item.PunchScale({0.25f, 0.25f, 0.25f}, 0.5f);
    if (item.outline) item.outline->color = kGreen;
  } else if (item.outline) {
    item.outline->color = Color::White();
  }
  if (item.checkbox) item.checkbox->gameObject().SetActive(conn);
  // Stored last, because the punch above depends on the previous state.
  item.check = conn;
}

}  // namespace lancers
