#pragma once

namespace lancers {

// The clocks of the current engine. Game time is scaled by timeScale; real time is not. In
// headless runs real time is virtual too: it advances by the fixed frame step.
struct TimeState {
  double time = 0;               // game time since start
  double unscaledTime = 0;       // real time since start
  double fixedTime = 0;
  float deltaTime = 0;           // this frame's game time step
  float unscaledDeltaTime = 0;   // this frame's real time step
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;
  long frameCount = 0;
  bool inFixedStep = false;
};

// The size of the game's screen: the window's drawable size, or a fixed size headless.
struct ScreenState {
  int width = 540;
  int height = 960;
  bool fullscreen = false;
};

class Screen {
 public:
  static int width();
  static int height();
  static bool fullScreen();
};

class Time {
 public:
  static float time();
  static float deltaTime();  // the fixed step inside FixedUpdate, as there
  static float unscaledDeltaTime();
  static float unscaledTime();
  static float realtimeSinceStartup();
  static float fixedDeltaTime();
  static float fixedTime();
  static float timeScale();
  static void SetTimeScale(float scale);
  static long frameCount();
};

}  // namespace lancers
