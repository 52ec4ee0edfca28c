#pragma once

namespace lancers {

// Build switches the loading screen writes to the log; nothing else reads them.
class GameTest {
 public:
  static inline bool isEnabled = true;
  static inline bool isTestAd = false;

  GameTest() = delete;
};

}  // namespace lancers
