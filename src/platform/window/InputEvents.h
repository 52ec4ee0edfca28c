#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lancers {

// Input as the window saw it during one poll, in our own plain types so nothing above the
// window layer needs SDL. Positions are drawable pixels with the origin at the BOTTOM-left,
// the same convention the cameras use.

// The mouse with its left button. Move is reported whether or not the button is held, so
// the pointer position stays current for hover.
struct PointerEvent {
  enum Phase { Down, Move, Up };
  Phase phase = Move;
  float x = 0.0f;
  float y = 0.0f;
};

struct TouchEvent {
  enum Phase { Began, Moved, Ended, Canceled };
  int64_t fingerId = 0;
  Phase phase = Began;
  float x = 0.0f;
  float y = 0.0f;
};

// key is one of "LeftArrow", "RightArrow", "UpArrow", "DownArrow", "Space", "Escape",
// "Return", "Backspace", "A".."Z", "0".."9", "F11". Other keys and auto-repeats are dropped.
struct KeyEvent {
  std::string key;
  bool down = false;
};

struct InputEvents {
  std::vector<PointerEvent> pointer;
  std::vector<TouchEvent> touches;
  std::vector<KeyEvent> keys;
  bool quitRequested = false;
  bool resized = false;

  void Clear() {
    pointer.clear();
    touches.clear();
    keys.clear();
    quitRequested = false;
    resized = false;
  }
};

}  // namespace lancers
