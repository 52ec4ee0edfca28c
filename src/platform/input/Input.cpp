/*
 * Queues raw pointer, touch and key events and replays them in arrival order once per frame, so
 * that the game sees one steady state between two BeginFrame calls. The source methods only append
 * to the queue; nothing they report is readable until BeginFrame has run. Held state carries over
 * from frame to frame, while presses, releases and pointer edges last for one. The static getters
 * read the current engine's Input through State().
 */
#include "platform/input/Input.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace lancers {

Input::Queued Input::MakeQueued(Queued::Kind kind, Vector2 position) {
  Queued q;
  q.kind = kind;
  q.position = position;
  return q;
}

void Input::PointerDown(Vector2 screen) { queue_.push_back(MakeQueued(Queued::Down, screen)); }
void Input::PointerMove(Vector2 screen) { queue_.push_back(MakeQueued(Queued::Move, screen)); }
// The position stored here is the one known at queue time and goes unused: BeginFrame places the
// release where the pointer is after replaying earlier events. A queued move to (5, 5) followed by
// an up releases at (5, 5).
void Input::PointerUp() { queue_.push_back(MakeQueued(Queued::Up, pointerPosition_)); }

void Input::TouchEvent(int64_t fingerId, TouchPhase phase, Vector2 screen) {
  Queued q = MakeQueued(Queued::TouchEv, screen);
  q.fingerId = fingerId;
  q.phase = phase;
  queue_.push_back(q);
}

void Input::KeyEvent(const std::string& key, bool down) {
  Queued q = MakeQueued(Queued::Key, {0, 0});
  q.key = key;
  q.down = down;
  queue_.push_back(q);
}

void Input::BeginFrame() {
  pointerDown_ = pointerUp_ = false;
  pointerEdges_.clear();
  keysDown_.clear();
  keysUp_.clear();
  // Ended touches leave; the rest become stationary until an event moves them.
  std::erase_if(touches_, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  // Must follow the erase, which recognises finished touches by their phase. An ended touch
  // therefore stays visible for exactly one frame.
  for (Touch& t : touches_) t.phase = TouchPhase::Stationary;

  for (const Queued& q : queue_) {
    switch (q.kind) {
      case Queued::Down:
        pointerDown_ = true;
        pointerHeld_ = true;
        pointerPosition_ = q.position;
        pointerEdges_.push_back({true, q.position});
        break;
      case Queued::Move:
        pointerPosition_ = q.position;
        break;
      case Queued::Up:
        // A release with no press held leaves no edge.
        if (pointerHeld_) {
          pointerUp_ = true;
          pointerEdges_.push_back({false, pointerPosition_});
        }
        pointerHeld_ = false;
        break;
      case Queued::TouchEv: {
        auto it = std::find_if(touches_.begin(), touches_.end(),
                               [&](const Touch& t) { return t.fingerId == q.fingerId; });
        if (it == touches_.end()) {
          // A finger not in the list can only enter with Began; its stray moves and ends are
          // dropped.
          if (q.phase != TouchPhase::Began) break;
          touches_.push_back({q.fingerId, q.position, TouchPhase::Began});
          it = touches_.end() - 1;
        } else if (it->phase != TouchPhase::Began || q.phase != TouchPhase::Moved) {
          // A move in the frame the finger came down keeps the touch in its first phase.
          it->phase = q.phase;
        }
        it->position = q.position;
        // The first finger drives the primary pointer as well.
        if (it == touches_.begin()) {
          pointerPosition_ = q.position;
          if (q.phase == TouchPhase::Began) {
            pointerDown_ = pointerHeld_ = true;
            pointerEdges_.push_back({true, q.position});
          }
          if (q.phase == TouchPhase::Ended || q.phase == TouchPhase::Canceled) {
            if (pointerHeld_) {
              pointerUp_ = true;
              pointerEdges_.push_back({false, q.position});
            }
            pointerHeld_ = false;
          }
        }
        break;
      }
      case Queued::Key:
        if (q.down) {
          // Repeated downs of a held key give no new press. A down and up within one frame sets
          // both edges and leaves the key not held.
          if (!keysHeld_.count(q.key)) keysDown_.insert(q.key);
          keysHeld_.insert(q.key);
        } else {
          if (keysHeld_.count(q.key)) keysUp_.insert(q.key);
          keysHeld_.erase(q.key);
        }
        break;
    }
  }
  queue_.clear();
}

// Also drops events still queued and everything held.
void Input::Reset() { *this = Input(); }

bool Input::keyDown(std::string_view key) const { return keysDown_.count(key) > 0; }
bool Input::keyHeld(std::string_view key) const { return keysHeld_.count(key) > 0; }
bool Input::keyUp(std::string_view key) const { return keysUp_.count(key) > 0; }

// Opposite arrows held together cancel: 1 - 1 = 0. An unknown axis reads 0.
float Input::axisRaw(std::string_view axis) const {
  if (axis == "Horizontal")
    return (keyHeld("RightArrow") ? 1.0f : 0.0f) - (keyHeld("LeftArrow") ? 1.0f : 0.0f);
  if (axis == "Vertical")
    return (keyHeld("UpArrow") ? 1.0f : 0.0f) - (keyHeld("DownArrow") ? 1.0f : 0.0f);
  return 0;
}

namespace {
const Input& State() {
  // Stands in when there is no current engine, so the getters report nothing pressed and no
  // touches.
  static const Input none;
  Engine* e = Engine::Current();
  return e ? e->input() : none;
}
}  // namespace

bool Input::GetMouseButtonDown(int button) { return button == 0 && State().pointerDown(); }
bool Input::GetMouseButton(int button) { return button == 0 && State().pointerHeld(); }
bool Input::GetMouseButtonUp(int button) { return button == 0 && State().pointerUp(); }
Vector3 Input::mousePosition() {
  Vector2 p = State().pointerPosition();
  return {p.x, p.y, 0};
}
int Input::touchCount() { return static_cast<int>(State().touches().size()); }
Touch Input::GetTouch(int index) {
  const auto& t = State().touches();
  // The default Touch returned here has finger 0 and phase Began, so check the index against
  // touchCount() first.
  if (index < 0 || index >= static_cast<int>(t.size())) return {};
  return t[index];
}
bool Input::GetKeyDown(std::string_view key) { return State().keyDown(key); }
bool Input::GetKey(std::string_view key) { return State().keyHeld(key); }
bool Input::GetKeyUp(std::string_view key) { return State().keyUp(key); }
float Input::GetAxisRaw(std::string_view axis) { return State().axisRaw(axis); }
// Same value as GetAxisRaw, with no smoothing.
float Input::GetAxis(std::string_view axis) { return State().axisRaw(axis); }

}  // namespace lancers
