#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lancers {

// Easing curves for tweens. Each maps progress t in [0, 1] to eased progress; every curve gives
// exactly 0 at t = 0 and exactly 1 at t = 1 (Back and Elastic overshoot in between).
// Tweens default to OutQuad.
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// t outside [0, 1] (and NaN) is clamped, so callers may pass raw elapsed/duration.
float Evaluate(Ease ease, float t);

// Names as written in data files are the enumerator names ("OutQuad"); matching ignores ASCII
// case. Unknown names give nullopt so the loader can report the file and field.
std::optional<Ease> EaseFromName(std::string_view name);
// An out-of-range value gives an empty name.
std::string_view EaseName(Ease ease);

// The names a scene field of type Ease takes ("InQuad"), in declaration order; found by the
// scene loader's enumeration codec.
const std::vector<std::pair<std::string, Ease>>& DescribeEnum(Ease*);

}  // namespace lancers
