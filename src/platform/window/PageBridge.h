#pragma once

namespace lancers {

// What a browser page and the engine tell each other (web/index.html and web/pre.js are the
// page's side). Native builds have no page: there every call does nothing.
//
// The page calls, by their C names: lancers_back() when the browser's back gesture or button
// is used (the game gets the Escape key, as from a phone's back button); lancers_scene() for
// the active scene's name and lancers_pref_string(key) for a
// setting, lancers_ui_rect(path) for where a UI object is on screen and
// lancers_world_to_screen(x, y) for where the main camera shows a world point (tests use them).
class PageBridge {
 public:
  // After each frame is shown: the page learns that the game draws, and the number of frames.
  static void FramePresented();
};

}  // namespace lancers
