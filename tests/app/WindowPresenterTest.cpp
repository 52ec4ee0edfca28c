/*
 * Feeds made-up SDL events through a real window presenter and checks the session events that Poll
 * hands back. The presenter opens offscreen, or the test is skipped; events are queued first and
 * then drained by one Poll, which must keep their order. A quit event makes Poll return false.
 */
#include "app/WindowPresenter.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/Engine.h"

namespace lancers {
namespace {

// A failed ASSERT leaves this helper, not the calling test.
void Push(SDL_Event event) {
  ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

TEST(WindowPresenter, WindowInputArrivesAsSessionEventsAndClosingEndsTheRun) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  EngineOptions options;
  options.headless = false;
  Engine engine(options);
  std::string error;
  auto presenter = OpenWindowPresenter(engine, {}, error);
  if (!presenter) GTEST_SKIP() << "no OpenGL context could be had offscreen: " << error;

  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.which = 0;
  e.button.x = 100;
  e.button.y = 200;  // from the top of the window
  Push(e);
  e = {};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_SPACE;
  Push(e);
  e = {};
  // SDL gives touches as fractions of the window from its top left, so in 540 by 960 this is x 270
  // and, counted from the bottom, y 720.
  e.type = SDL_FINGERDOWN;
  e.tfinger.fingerId = 7;
  e.tfinger.x = 0.5f;
  e.tfinger.y = 0.25f;
  Push(e);

  std::vector<SessionEvent> events;
  ASSERT_TRUE(presenter->Poll(events));
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].kind, SessionEventKind::Pointer);
  EXPECT_EQ(events[0].pointer, PointerAction::Down);
  EXPECT_EQ(events[0].space, CoordinateSpace::Screen);
  EXPECT_NEAR(events[0].position.x, 100, 1);
  EXPECT_NEAR(events[0].position.y, 960 - 200, 1);  // the game counts from the bottom
  EXPECT_EQ(events[1].kind, SessionEventKind::Touch);
  EXPECT_EQ(events[1].finger, 7);
  EXPECT_EQ(events[1].touchPhase, TouchPhase::Began);
  EXPECT_NEAR(events[1].position.x, 270, 1);
  EXPECT_NEAR(events[1].position.y, 720, 1);
  EXPECT_EQ(events[2].kind, SessionEventKind::Key);
  EXPECT_EQ(events[2].text, "Space");
  EXPECT_TRUE(events[2].keyDown);

  e = {};
  e.type = SDL_QUIT;
  Push(e);
  events.clear();
  EXPECT_FALSE(presenter->Poll(events));
}

}  // namespace
}  // namespace lancers
