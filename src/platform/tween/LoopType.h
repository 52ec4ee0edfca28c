#pragma once

#include <string>
#include <utility>
#include <vector>

namespace lancers {

// How a looping tween starts its next loop: Restart jumps back to the start value, Yoyo plays the
// same curve backwards on every second loop.
enum class LoopType { Restart, Yoyo };

// The names a scene field of type LoopType takes: "Restart", "Yoyo".
const std::vector<std::pair<std::string, LoopType>>& DescribeEnum(LoopType*);

}  // namespace lancers
