#pragma once
#include <string>

#include "platform/core/Engine.h"
#include "platform/system/Log.h"
#include "services/MyAD.h"
#include "services/Quorvel.h"

namespace lancers {

// Asks for a rewarded video on request (a script's `call`) and reports each reward to the log
// and to analytics: a probe for checking the ad answers and the analytics log of a run.
class RewardProbe : public Behaviour {
 public:
  int rewards = 0;

  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.Field("rewards", &RewardProbe::rewards).Op("RequestVideo", &RewardProbe::RequestVideo);
  }

  void RequestVideo(const std::string& placement) {
    MyAD::OpenVideo(placement, *this, [this, placement](bool watched) {
      if (!watched) return;
      ++rewards;
      Log::Info("RewardProbe rewarded " + placement);
      Quorvel::TrackCustomEvent("rvWatched", {{"type", placement}});
    });
  }
};

}  // namespace lancers
