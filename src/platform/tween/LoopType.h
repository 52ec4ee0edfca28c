#pragma once

namespace lancers {

// How a looping tween starts its next loop: Restart jumps back to the start value, Yoyo plays the
// same curve backwards on every second loop.
enum class LoopType { Restart, Yoyo };

}  // namespace lancers
