#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace lancers {

// The first line of a recorded session, {"session": {...}}: the options the run was made with,
// so that a replay starts from the same seed, scene and frame step and stops at the same frame.
struct SessionHeader {
  std::optional<uint64_t> seed;
  std::optional<std::string> scene;  // a build-list name or the path of a scene file
  std::optional<float> frameDt;
  std::optional<double> seconds;  // at most one of seconds and frames
  std::optional<long> frames;
  std::optional<int> width;  // the screen size; width and height come together
  std::optional<int> height;
  std::optional<std::string> ads;  // reward | decline | interactive
};

}  // namespace lancers
