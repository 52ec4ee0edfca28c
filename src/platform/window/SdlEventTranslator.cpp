/*
 * Translates SDL events one at a time, scaling positions to drawable pixels and flipping y to a
 * bottom-left origin. Held fingers and the mouse button are remembered between calls, so that
 * losing focus can end them and a release without a known press can be dropped. Positions depend
 * on the sizes last passed to SetSizes, which therefore has to run before events are translated
 * and again after a resize.
 */
#include "platform/window/SdlEventTranslator.h"

#include <algorithm>
#include <glm/common.hpp>

namespace lancers {

void SdlEventTranslator::SetSizes(glm::ivec2 newWindowSize, glm::ivec2 newDrawableSize) {
  // Kept to at least 1 on each axis, because MouseToPixels divides by the window size.
  windowSize = glm::max(newWindowSize, glm::ivec2(1, 1));
  drawableSize = glm::max(newDrawableSize, glm::ivec2(1, 1));
}

glm::vec2 SdlEventTranslator::MouseToPixels(int x, int y) const {
  // SDL counts rows from the top; the top row becomes height - 1.
  const float scaleX = float(drawableSize.x) / float(windowSize.x);
  const float scaleY = float(drawableSize.y) / float(windowSize.y);
  // The flip happens in window rows, before scaling: in a window 100 high with a drawable 200
  // high, row 0 gives 99 * 2 = 198 and row 99 gives 0.
  return {float(x) * scaleX, float(windowSize.y - 1 - y) * scaleY};
}

glm::vec2 SdlEventTranslator::TouchToPixels(float x, float y) const {
  // Touch coordinates arrive normalised to the window, 0..1 from the top-left.
  return {x * float(drawableSize.x), (1.0f - y) * float(drawableSize.y)};
}

void SdlEventTranslator::CancelEverything(InputEvents& out) {
  // After focus is lost the matching releases may never arrive; end the gestures now rather
  // than leave a finger or the button stuck down.
  for (const auto& [finger, at] : activeFingers) {
    out.touches.push_back({finger, TouchEvent::Canceled, at.x, at.y});
  }
  // Emptied so that a second loss of focus does not cancel the same fingers again.
  activeFingers.clear();
  if (mouseHeld) {
    out.pointer.push_back({PointerEvent::Up, lastMouse.x, lastMouse.y});
    mouseHeld = false;
  }
}

bool SdlEventTranslator::Translate(const SDL_Event& event, InputEvents& out) {
  switch (event.type) {
    case SDL_QUIT:
      out.quitRequested = true;
      return false;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          out.quitRequested = true;
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        // SDL can send both events for one resize; setting a flag makes the repeat harmless.
        case SDL_WINDOWEVENT_RESIZED:
          out.resized = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          CancelEverything(out);
          break;
        default:
          break;
      }
      return false;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Mouse events SDL made up from a finger would count the touch twice.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
        return false;
      }
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      // Once CancelEverything has sent the Up, a real release that still arrives would be a second
      // one, so it is dropped. The same goes for a button pressed before the window was receiving
      // events.
      if (!down && !mouseHeld) return false;
      lastMouse = MouseToPixels(event.button.x, event.button.y);
      mouseHeld = down;
      out.pointer.push_back(
          {down ? PointerEvent::Down : PointerEvent::Up, lastMouse.x, lastMouse.y});
      return false;
    }
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
      // Stored on moves too, so an Up made on focus loss lands where the pointer was last seen
      // rather than where it was pressed.
      lastMouse = MouseToPixels(event.motion.x, event.motion.y);
      out.pointer.push_back({PointerEvent::Move, lastMouse.x, lastMouse.y});
      return false;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const int64_t finger = int64_t(event.tfinger.fingerId);
      const glm::vec2 at = TouchToPixels(event.tfinger.x, event.tfinger.y);
      TouchEvent::Phase phase = TouchEvent::Moved;
      if (event.type == SDL_FINGERUP) {
        phase = TouchEvent::Ended;
        // A lifted finger must leave the map, or losing focus later would cancel a touch that has
        // already ended.
        activeFingers.erase(finger);
      } else {
        if (event.type == SDL_FINGERDOWN) phase = TouchEvent::Began;
        // Motion refreshes the stored position, which is the one a Canceled event reports.
        activeFingers[finger] = at;
      }
      out.touches.push_back({finger, phase, at.x, at.y});
      return false;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (event.key.repeat != 0) return false;
      std::string name = KeyName(event.key.keysym.sym);
      if (name.empty()) return false;
      const bool down = event.type == SDL_KEYDOWN;
      out.keys.push_back({name, down});
      // F11 still goes into keys like other known keys. Only the press returns true; if the
      // release did as well, one tap would toggle fullscreen twice.
      return down && event.key.keysym.sym == SDLK_F11;
    }
    default:
      return false;
  }
}

std::string SdlEventTranslator::KeyName(SDL_Keycode key) {
  // SDL's letter key codes are consecutive, so the offset from SDLK_a picks the capital: SDLK_c is
  // 2 further on and gives "C". Digits work the same way.
  if (key >= SDLK_a && key <= SDLK_z) return std::string(1, char('A' + (key - SDLK_a)));
  if (key >= SDLK_0 && key <= SDLK_9) return std::string(1, char('0' + (key - SDLK_0)));
  switch (key) {
    case SDLK_LEFT:
      return "LeftArrow";
    case SDLK_RIGHT:
      return "RightArrow";
    case SDLK_UP:
      return "UpArrow";
    case SDLK_DOWN:
      return "DownArrow";
    case SDLK_SPACE:
      return "Space";
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:  // the back button of touch devices acts as Escape
      return "Escape";
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return "Return";
    case SDLK_BACKSPACE:
      return "Backspace";
    case SDLK_F11:
      return "F11";
    default:
      return "";
  }
}

}  // namespace lancers
