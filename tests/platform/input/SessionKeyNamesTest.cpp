#include <gtest/gtest.h>

#include "platform/input/SessionJson.h"
#include "platform/window/SdlEventTranslator.h"

namespace lancers {
namespace {

// Scripts and recordings must accept every key the window can report, or a recorded windowed
// session would not replay.
TEST(SessionKeyNames, EveryKeyTheWindowReportsIsAScriptKey) {
  std::vector<SDL_Keycode> keys = {SDLK_LEFT,     SDLK_RIGHT,     SDLK_UP,      SDLK_DOWN,
                                   SDLK_SPACE,    SDLK_ESCAPE,    SDLK_AC_BACK, SDLK_RETURN,
                                   SDLK_KP_ENTER, SDLK_BACKSPACE, SDLK_F11};
  for (SDL_Keycode k = SDLK_a; k <= SDLK_z; ++k) keys.push_back(k);
  for (SDL_Keycode k = SDLK_0; k <= SDLK_9; ++k) keys.push_back(k);
  for (SDL_Keycode key : keys) {
    const std::string name = SdlEventTranslator::KeyName(key);
    ASSERT_FALSE(name.empty()) << SDL_GetKeyName(key);
    EXPECT_TRUE(SessionJson::IsKeyName(name)) << name;
  }
  EXPECT_EQ(SdlEventTranslator::KeyName(SDLK_F1), "");  // keys the game does not use are dropped
}

}  // namespace
}  // namespace lancers
