/*
 * Polls the caption each frame against a stored copy of its text; a difference restarts the timer
 * that punch() turns into the icon's scale.
 */
#include "screens/CoinCounter.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace lancers {

void CoinCounter::OnEnable() {
  // A layer shown with a total already in place has nothing to celebrate.
  seenAny_ = false;
  elapsed_ = -1;
  if (icon) icon->SetLocalScale({1, 1, 1});
}

float CoinCounter::punch() const {
  if (elapsed_ < 0) return 1;
  // Half a sine wave: with scale 1.35 and time 0.3, 0.15 s gives t = 0.5 and the peak 1.35.
  const float t = std::min(elapsed_ / punchTime, 1.0f);
  return 1 + (punchScale - 1) * std::sin(t * 3.14159265f);
}

void CoinCounter::Update() {
  if (!caption) return;
  if (!seenAny_) {
    seen_ = caption->text;
    seenAny_ = true;
  } else if (caption->text != seen_) {
    seen_ = caption->text;
    elapsed_ = 0;
  } else if (elapsed_ >= 0) {
    elapsed_ += Time::unscaledDeltaTime();
    if (elapsed_ >= punchTime) elapsed_ = -1;
  }
  if (icon) {
    const float s = punch();
    icon->SetLocalScale({s, s, 1});
  }
}

}  // namespace lancers
