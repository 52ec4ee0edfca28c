/*
 * Feeds hand-built SDL events to one SdlEventTranslator and checks the pointer, touch, key and
 * window results it gathers in an InputEvents. The builders fill just the fields a test needs and
 * leave the rest zero. The translator lives for a whole test, so a held button or finger carries
 * over from one Feed to the next. Clearing the output drops the gathered events but does not
 * release what is held.
 */
#include <gtest/gtest.h>

#include "platform/window/SdlEventTranslator.h"

namespace lancers {
namespace {

// The default `which` of 0 plays an ordinary mouse; SDL_TOUCH_MOUSEID marks mouse events that SDL
// makes up from touches.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1 from the top left, not as pixels
// like the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  e.key.repeat = repeat;
  return e;
}

SDL_Event WindowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

class GfxWindowEvents : public testing::Test {
 protected:
  // Equal window and drawable sizes give a scale of 1, so expected values can be read straight
  // from the input.
  void SetUp() override { translator.SetSizes({540, 960}, {540, 960}); }
  // Results add up in `out` until a test clears it. The returned bool matters for the fullscreen
  // key.
  bool Feed(const SDL_Event& e) { return translator.Translate(e, out); }

  SdlEventTranslator translator;
  InputEvents out;
};

TEST_F(GfxWindowEvents, MouseIsInPixelsFromTheBottomLeft) {
  Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 0));
  Feed(MouseMotion(20, 959));
  // Mouse y is flipped within 960 rows: 960 - 1 - 480 = 479.
  Feed(MouseButton(SDL_MOUSEBUTTONUP, 30, 480));
  ASSERT_EQ(out.pointer.size(), 3u);
  EXPECT_EQ(out.pointer[0].phase, PointerEvent::Down);
  EXPECT_FLOAT_EQ(out.pointer[0].x, 10.0f);
  EXPECT_FLOAT_EQ(out.pointer[0].y, 959.0f);  // the top row
  EXPECT_EQ(out.pointer[1].phase, PointerEvent::Move);
  EXPECT_FLOAT_EQ(out.pointer[1].y, 0.0f);  // the bottom row
  EXPECT_EQ(out.pointer[2].phase, PointerEvent::Up);
  EXPECT_FLOAT_EQ(out.pointer[2].x, 30.0f);
  EXPECT_FLOAT_EQ(out.pointer[2].y, 479.0f);

  // A HiDPI drawable twice the window size scales the position with it.
  out.Clear();
  // The flip fits window units taken before scaling: (960 - 1 - 959) * 2 = 0. Scaling first would
  // give 1920 - 1 - 1918 = 1. The move is reported although no button is down.
  translator.SetSizes({540, 960}, {1080, 1920});
  Feed(MouseMotion(100, 959));
  EXPECT_FLOAT_EQ(out.pointer[0].x, 200.0f);
  EXPECT_FLOAT_EQ(out.pointer[0].y, 0.0f);
}

TEST_F(GfxWindowEvents, OnlyRealLeftButtonMouseEventsCount) {
  // A touch also arrives as finger events, so counting its mouse copy would report it twice.
  Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID));
  Feed(MouseMotion(6, 6, SDL_TOUCH_MOUSEID));
  Feed(MouseButton(SDL_MOUSEBUTTONUP, 7, 7, SDL_TOUCH_MOUSEID));
  Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, 0, SDL_BUTTON_RIGHT));
  // This also proves that neither press above was remembered as held; otherwise an Up would appear
  // here.
  Feed(MouseButton(SDL_MOUSEBUTTONUP, 5, 5));  // a release with no press before it
  EXPECT_TRUE(out.pointer.empty());
}

TEST_F(GfxWindowEvents, FingersKeepTheirIdsAndPhases) {
  Feed(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.0f));
  Feed(Finger(SDL_FINGERDOWN, 9, 1.0f, 1.0f));
  Feed(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f));
  Feed(Finger(SDL_FINGERUP, 7, 0.5f, 0.75f));
  ASSERT_EQ(out.touches.size(), 4u);
  // Touches scale by the full size with no one-pixel step: x 0.25 * 540 = 135, and y (1 - 0.75) *
  // 960 = 240. The top edge is therefore 960, where the mouse's top row is 959.
  const TouchEvent expected[] = {
      {7, TouchEvent::Began, 135.0f, 960.0f},
      {9, TouchEvent::Began, 540.0f, 0.0f},
      {7, TouchEvent::Moved, 270.0f, 480.0f},
      {7, TouchEvent::Ended, 270.0f, 240.0f},
  };
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(out.touches[i].fingerId, expected[i].fingerId) << i;
    EXPECT_EQ(out.touches[i].phase, expected[i].phase) << i;
    EXPECT_FLOAT_EQ(out.touches[i].x, expected[i].x) << i;
    EXPECT_FLOAT_EQ(out.touches[i].y, expected[i].y) << i;
  }

  // Losing focus ends what is still held: finger 9 and the mouse button.
  out.Clear();
  Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 959));
  // No position comes with a focus loss, so the closing events reuse the last known one: 540 for
  // finger 9 and y 0 for the mouse. Finger 7 was already lifted and gets nothing.
  Feed(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  ASSERT_EQ(out.touches.size(), 1u);
  EXPECT_EQ(out.touches[0].fingerId, 9);
  EXPECT_EQ(out.touches[0].phase, TouchEvent::Canceled);
  EXPECT_FLOAT_EQ(out.touches[0].x, 540.0f);
  ASSERT_EQ(out.pointer.size(), 2u);
  EXPECT_EQ(out.pointer[1].phase, PointerEvent::Up);
  EXPECT_FLOAT_EQ(out.pointer[1].y, 0.0f);
  out.Clear();
  // The first loss emptied the held state, so a second one has nothing to end.
  Feed(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  EXPECT_TRUE(out.touches.empty());
  EXPECT_TRUE(out.pointer.empty());
}

TEST_F(GfxWindowEvents, KeyNames) {
  // Letters come out in upper case although SDL key codes use the lower case character. Keys
  // without a name give an empty string.
  const std::pair<SDL_Keycode, const char*> names[] = {
      {SDLK_LEFT, "LeftArrow"},
      {SDLK_RIGHT, "RightArrow"},
      {SDLK_UP, "UpArrow"},
      {SDLK_DOWN, "DownArrow"},
      {SDLK_SPACE, "Space"},
      {SDLK_ESCAPE, "Escape"},
      {SDLK_RETURN, "Return"},
      {SDLK_BACKSPACE, "Backspace"},
      {SDLK_a, "A"},
      {SDLK_z, "Z"},
      {SDLK_0, "0"},
      {SDLK_9, "9"},
      {SDLK_F11, "F11"},
      {SDLK_F1, ""},
      {SDLK_LSHIFT, ""},
  };
  for (const auto& [key, name] : names) {
    EXPECT_EQ(SdlEventTranslator::KeyName(key), name) << key;
  }
}

TEST_F(GfxWindowEvents, KeysDropRepeatsAndF11AsksForFullscreen) {
  EXPECT_FALSE(Feed(Key(SDL_KEYDOWN, SDLK_SPACE)));
  EXPECT_FALSE(Feed(Key(SDL_KEYDOWN, SDLK_SPACE, 1)));
  EXPECT_FALSE(Feed(Key(SDL_KEYUP, SDLK_SPACE)));
  EXPECT_FALSE(Feed(Key(SDL_KEYDOWN, SDLK_F1)));
  EXPECT_TRUE(Feed(Key(SDL_KEYDOWN, SDLK_F11)));
  EXPECT_FALSE(Feed(Key(SDL_KEYUP, SDLK_F11)));
  // Six events leave four entries: the repeat and the unnamed F1 are dropped. F11 is still
  // recorded as a key, and just its press returns true.
  ASSERT_EQ(out.keys.size(), 4u);
  EXPECT_EQ(out.keys[0].key, "Space");
  EXPECT_TRUE(out.keys[0].down);
  EXPECT_FALSE(out.keys[1].down);
  EXPECT_EQ(out.keys[2].key, "F11");
}

TEST_F(GfxWindowEvents, QuitAndResize) {
  Feed(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED));
  EXPECT_TRUE(out.resized);
  EXPECT_FALSE(out.quitRequested);
  Feed(WindowEvent(SDL_WINDOWEVENT_CLOSE));
  EXPECT_TRUE(out.quitRequested);
  // The flags stay set until cleared, so this lets SDL_QUIT prove itself apart from the window
  // close.
  out.Clear();
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Feed(quit);
  EXPECT_TRUE(out.quitRequested);
  EXPECT_FALSE(out.resized);
}

}  // namespace
}  // namespace lancers
