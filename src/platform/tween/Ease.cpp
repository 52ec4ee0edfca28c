/*
 * Turns linear tween progress into eased progress and maps curves to and from their names.
 * Evaluate settles the ends and NaN itself, then passes a t strictly between 0 and 1 to Curve,
 * which picks the formula for the enumerator. The name functions share one table indexed by the
 * enumerator's integer value, so the enum and the table must keep the same order.
 */
#include "platform/tween/Ease.h"

#include <array>
#include <cmath>

namespace lancers {
namespace {

constexpr float kPi = 3.14159265358979323846f;

// Overshoot of the Back curves (about 10% past the target) and its in-out variant.
constexpr float kBack = 1.70158f;
// InOutBack halves its output, so the larger factor, about 2.595, doubles the dip to 0.2 and
// leaves 10% after halving.
constexpr float kBackInOut = kBack * 1.525f;

// Elastic ringing period: 0.3 of the duration, 0.45 of each half for in-out.
constexpr float kElasticPeriod = 2.0f * kPi / 3.0f;
// This multiplies 20t, so one turn takes 4.5 / 20 = 0.225 of the whole duration.
constexpr float kElasticInOutPeriod = 2.0f * kPi / 4.5f;

// A name left out would still compile: later names would shift to the wrong curve and the last
// slot would be empty.
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "Linear",      "InSine",    "OutSine",    "InOutSine",    "InQuad",   "OutQuad",
    "InOutQuad",   "InCubic",   "OutCubic",   "InOutCubic",   "InQuart",  "OutQuart",
    "InOutQuart",  "InQuint",   "OutQuint",   "InOutQuint",   "InExpo",   "OutExpo",
    "InOutExpo",   "InCirc",    "OutCirc",    "InOutCirc",    "InBack",   "OutBack",
    "InOutBack",   "InElastic", "OutElastic", "InOutElastic", "InBounce", "OutBounce",
    "InOutBounce",
};

float OutBounce(float t) {
  // Four parabolic hops of shrinking height; 7.5625 = (2.75)^2 makes the first hop reach 1.
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    // Measured from the middle of the hop, whose edges lie 0.5 / 2.75 away: 7.5625 * (0.5 /
    // 2.75)^2 = 0.25, and 0.25 + 0.75 meets the neighbouring hops at 1.
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// The interior of each curve; the ends are pinned by Evaluate.
float Curve(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine:
      return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad:
      // The second half mirrors the first: t = 0.25 gives 0.125 and t = 0.75 gives 0.875. The
      // leading factor, 2 here and 4, 8 and 16 for the higher powers, makes the halves meet at
      // 0.5.
      return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1.0f - std::pow(1.0f - t, 3.0f);
    case Ease::InOutCubic:
      return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::OutQuart:
      return 1.0f - std::pow(1.0f - t, 4.0f);
    case Ease::InOutQuart:
      return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 4.0f) / 2.0f;
    case Ease::InQuint:
      return t * t * t * t * t;
    case Ease::OutQuint:
      return 1.0f - std::pow(1.0f - t, 5.0f);
    case Ease::InOutQuint:
      return t < 0.5f ? 16.0f * t * t * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 5.0f) / 2.0f;
    case Ease::InExpo:
      // Near t = 0 this tends to 2^-10, about 0.001, not 0, so the exact start depends on
      // Evaluate.
      return std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo:
      return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                      : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
    case Ease::InCirc:
      return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc:
      return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
      return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                      : (std::sqrt(1.0f - std::pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) / 2.0f;
    case Ease::InBack:
      return (kBack + 1.0f) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      const float u = t - 1.0f;
      // Equals 1 - InBack(1 - t), which turns the dip below 0 into an overshoot above 1.
      return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack: {
      if (t < 0.5f) {
        const float u = 2.0f * t;
        return u * u * ((kBackInOut + 1.0f) * u - kBackInOut) / 2.0f;
      }
      const float u = 2.0f * t - 2.0f;
      return (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f) / 2.0f;
    }
    case Ease::InElastic:
      // The 10.75 shift puts the sine at -1 when t = 1: (10 - 10.75) * 2pi/3 = -pi/2, so the curve
      // ends on a peak of 1.
      return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * kElasticPeriod);
    case Ease::OutElastic:
      return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * kElasticPeriod) + 1.0f;
    case Ease::InOutElastic:
      // At t = 0.5 the angle is -1.125 * 2pi/4.5 = -pi/2, so both branches give 0.5 and join
      // without a jump.
      return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) *
                          std::sin((20.0f * t - 11.125f) * kElasticInOutPeriod)) /
                            2.0f
                      : (std::pow(2.0f, -20.0f * t + 10.0f) *
                         std::sin((20.0f * t - 11.125f) * kElasticInOutPeriod)) /
                                2.0f +
                            1.0f;
    case Ease::InBounce:
      return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                      : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
  }
  // Reached only when the value matches no enumerator, such as a cast integer; it then acts as
  // Linear.
  return t;
}

char LowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  // Equal lengths also keep b[i] in range below.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

}  // namespace

float Evaluate(Ease ease, float t) {
  // Pinning the ends here keeps every curve exact there despite float rounding in the formulas
  // (InBack at 1 is 2.70158 - 1.70158, for one); `!(t > 0)` also sends NaN to the start.
  if (!(t > 0.0f)) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  return Curve(ease, t);
}

std::optional<Ease> EaseFromName(std::string_view name) {
  for (int i = 0; i < kEaseCount; ++i) {
    if (EqualsIgnoringCase(kNames[i], name)) return static_cast<Ease>(i);
  }
  return std::nullopt;
}

std::string_view EaseName(Ease ease) {
  const int index = static_cast<int>(ease);
  if (index < 0 || index >= kEaseCount) return {};
  return kNames[index];
}

// The pointer is never read; its type alone selects this overload.
const std::vector<std::pair<std::string, Ease>>& DescribeEnum(Ease*) {
  // Built once, on the first call, so the returned reference stays valid for later callers.
  static const std::vector<std::pair<std::string, Ease>> table = [] {
    std::vector<std::pair<std::string, Ease>> out;
    for (int i = 0; i < kEaseCount; ++i) out.emplace_back(kNames[i], static_cast<Ease>(i));
    return out;
  }();
  return table;
}

}  // namespace lancers
