#pragma once
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/system_backend/Random.h"

namespace lancers {

// A test-scene toy whose state depends on both input and the random source: each press drops a
// dot at the pointer (pixels / 100) with a random turn, a held pointer drags the newest dot, and
// Space flips the drop direction. Replays of recorded sessions are checked against it.
class TapTrail : public Behaviour {
 public:
  int dots = 0;
  int flips = 0;
  float lastTurn = 0;
  float nudged = 0;

  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.Field("dots", &TapTrail::dots)
        .Field("flips", &TapTrail::flips)
        .Field("lastTurn", &TapTrail::lastTurn)
        .Field("nudged", &TapTrail::nudged)
        .Op("Clear", &TapTrail::Clear)
        .Op("Nudge", &TapTrail::Nudge);
  }

  void Update() override {
    if (Input::GetKeyDown("Space")) ++flips;
    const Vector3 p = Input::mousePosition() / 100.0f;
    if (Input::GetMouseButtonDown()) {
      GameObject* dot = gameObject().scene()->CreateGameObject("Dot");
      lastTurn = Engine::Current()->random().Range(0.0f, 360.0f) * (flips % 2 ? -1.0f : 1.0f);
      dot->transform().SetLocalPosition(p);
      dot->transform().Rotate({0, 0, lastTurn});
      last_ = Ref<GameObject>(dot);
      ++dots;
    } else if (Input::GetMouseButton() && last_) {
      last_->transform().SetLocalPosition(p);
    }
  }
  void Clear() { dots = 0; }
  void Nudge(float amount) { nudged += amount; }

 private:
  Ref<GameObject> last_;
};

}  // namespace lancers
