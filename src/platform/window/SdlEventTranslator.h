#pragma once

// Internal to the window layer (and its tests): this header includes SDL. Game code uses
// Window::PollEvents and the plain structs of InputEvents.h instead.

#include <SDL.h>

#include <glm/vec2.hpp>
#include <map>
#include <string>

#include "platform/window/InputEvents.h"

namespace lancers {

// Turns SDL events into our InputEvents. Kept apart from Window so the translation can be
// tested with hand-made SDL_Event values and no display.
class SdlEventTranslator {
 public:
  // Window size in screen coordinates (what SDL mouse events use) and the drawable size in
  // pixels (what we report in).
  void SetSizes(glm::ivec2 windowSize, glm::ivec2 drawableSize);

  // Appends what the event means to out. Returns true when the event was an F11 press, which
  // the window answers by toggling fullscreen.
  bool Translate(const SDL_Event& event, InputEvents& out);

  // Our name for an SDL key code, or "" for keys the game does not use.
  static std::string KeyName(SDL_Keycode key);

 private:
  glm::vec2 MouseToPixels(int x, int y) const;
  glm::vec2 TouchToPixels(float x, float y) const;
  void CancelEverything(InputEvents& out);

  glm::ivec2 windowSize{1, 1};
  glm::ivec2 drawableSize{1, 1};
  bool mouseHeld = false;
  glm::vec2 lastMouse{0.0f, 0.0f};
  // Fingers that are down and where they were last, so losing focus can cancel them.
  std::map<int64_t, glm::vec2> activeFingers;
};

}  // namespace lancers
