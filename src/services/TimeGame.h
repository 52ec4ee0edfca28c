#pragma once
#include "platform/core/Engine.h"
#include "platform/core/Single.h"

namespace lancers {

// Asks the advertising SDK for an ad of the kind "Time" once every TargetTime seconds of real
// time, whatever screen is up, for the whole life of the game: the first one is kept across
// scene loads and the copies later scenes bring destroy themselves.
class TimeGame : public Behaviour {
 public:
  static inline Ref<TimeGame>& instance = Single<TimeGame>::slot;

  float TargetTime = 90;  // seconds
  float timee = 0;        // the real time seen at the latest check

  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.Field("TargetTime", &TimeGame::TargetTime).Field("timee", &TimeGame::timee);
  }

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  float time = 0;  // the real time of the last request, or of the start
};

}  // namespace lancers
