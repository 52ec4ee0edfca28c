#pragma once
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace lancers {

// Makes a coin total feel earned: whenever the caption's text changes after the first frame,
// the icon punches (grows and settles back) for `punchTime` seconds of real time. It only
// watches the caption, so whoever writes the total needs no knowledge of it.
class CoinCounter : public Behaviour {
 public:
  Ref<Text> caption;
  Ref<Transform> icon;
  float punchScale = 1.35f;
  float punchTime = 0.3f;

  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.Field("caption", &CoinCounter::caption)
        .Field("icon", &CoinCounter::icon)
        .Field("punchScale", &CoinCounter::punchScale,
               [](const float& v) {
                 return v >= 1 && v <= 3 ? std::string()
                                         : std::string("punchScale must be from 1 to 3");
               })
        .Field("punchTime", &CoinCounter::punchTime, [](const float& v) {
          return v > 0 && v <= 5 ? std::string() : std::string("punchTime must be in (0, 5]");
        });
  }

  void OnEnable() override;
  void Update() override;
  // The icon's current punch factor: 1 at rest.
  float punch() const;

 private:
  std::string seen_;
  bool seenAny_ = false;
  float elapsed_ = -1;  // < 0: not punching
};

}  // namespace lancers
