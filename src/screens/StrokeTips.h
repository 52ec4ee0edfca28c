#pragma once
#include <string>

#include "drawing/Draw.h"
#include "platform/core/Engine.h"
#include "platform/core/Event.h"

namespace lancers {

// Says why a finished stroke left nothing on the cart: a floating tip each time the drawing
// reports a stroke too short to lay a piece.
class StrokeTips : public Behaviour {
 public:
  std::string shortStrokeTip = "Draw a longer line";
  float tipSeconds = 1.5f;

  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.Field("shortStrokeTip", &StrokeTips::shortStrokeTip)
        .Field("tipSeconds", &StrokeTips::tipSeconds);
  }

  void Start() override;
  void OnDestroy() override;

  // The tips shown so far, and the last one.
  int tipsShown() const { return tipsShown_; }
  const std::string& lastTip() const { return lastTip_; }

 private:
  Ref<Draw> draw_;
  Event<float>::Token token_ = 0;
  int tipsShown_ = 0;
  std::string lastTip_;
};

}  // namespace lancers
