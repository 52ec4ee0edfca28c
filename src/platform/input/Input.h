#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/MathTypes.h"

namespace lancers {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// A press or release of the primary pointer, where it happened.
struct PointerEdge {
  bool down = false;
  Vector2 position{0, 0};  // pixels, origin bottom-left
};

struct Touch {
  int64_t fingerId = 0;
  Vector2 position{0, 0};  // pixels, origin bottom-left
  TouchPhase phase = TouchPhase::Began;
};

// The per-frame input state. Sources (the window, a session script) feed events between frames;
// BeginFrame turns them into this frame's pressed / held / released state. The game reads only
// this state, never a source.
class Input {
 public:
  // Source side.
  void PointerDown(Vector2 screen);
  void PointerMove(Vector2 screen);
  void PointerUp();
  void TouchEvent(int64_t fingerId, TouchPhase phase, Vector2 screen);
  void KeyEvent(const std::string& key, bool down);
  // Advances to a new frame: clears the edges of the previous one, applies queued events.
  void BeginFrame();

  // Game side (static facade over the current engine's state).
  static bool GetMouseButtonDown(int button = 0);
  static bool GetMouseButton(int button = 0);
  static bool GetMouseButtonUp(int button = 0);
  static Vector3 mousePosition();  // pixels, origin bottom-left, z = 0
  static int touchCount();
  static Touch GetTouch(int index);
  static bool GetKeyDown(std::string_view key);
  static bool GetKey(std::string_view key);
  static bool GetKeyUp(std::string_view key);
  // "Horizontal" (left/right arrows) and "Vertical" (down/up arrows), each −1, 0 or 1.
  static float GetAxisRaw(std::string_view axis);
  static float GetAxis(std::string_view axis);

  // Direct state (for tests and the event system).
  bool pointerDown() const { return pointerDown_; }
  bool pointerHeld() const { return pointerHeld_; }
  bool pointerUp() const { return pointerUp_; }
  Vector2 pointerPosition() const { return pointerPosition_; }
  // This frame's presses and releases of the primary pointer in the order they came, each at
  // its own position: a quick click can press and release within one frame, or release one
  // press and start the next.
  const std::vector<PointerEdge>& pointerEdges() const { return pointerEdges_; }
  const std::vector<Touch>& touches() const { return touches_; }
  bool keyDown(std::string_view key) const;
  bool keyHeld(std::string_view key) const;
  bool keyUp(std::string_view key) const;
  float axisRaw(std::string_view axis) const;
  void Reset();

 private:
  struct Queued {
    enum Kind { Down, Move, Up, TouchEv, Key } kind = Down;
    Vector2 position{0, 0};
    int64_t fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    std::string key;
    bool down = false;
  };
  static Queued MakeQueued(Queued::Kind kind, Vector2 position);
  std::vector<Queued> queue_;

  bool pointerDown_ = false, pointerHeld_ = false, pointerUp_ = false;
  Vector2 pointerPosition_{0, 0};
  std::vector<PointerEdge> pointerEdges_;
  std::vector<Touch> touches_;
  std::set<std::string, std::less<>> keysHeld_, keysDown_, keysUp_;
};

}  // namespace lancers
