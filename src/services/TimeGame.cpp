#include "services/TimeGame.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "services/ADManager.h"

namespace lancers {


void TimeGame::Awake() {
  Single<TimeGame>::Claim(*this);
  DontDestroyOnLoad(gameObject());
}

void TimeGame::Start() {
  time = Time::realtimeSinceStartup();
}

// Checked every frame rather than every physics step, so the count goes on while the game's
// clock is stopped.
void TimeGame::Update() {
  if (instance.get() != this) return;
  timee = Time::realtimeSinceStartup();
  if (timee - time >= TargetTime) {
    time = timee;
    ADManager::Instance().ShowAD("Time");
  }
}

}  // namespace lancers
