#pragma once
#include <string>

#include "platform/core/Coroutine.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collision2D.h"
#include "platform/tween/Tweens.h"

namespace lancers {

// A bumper that answers a hard enough hit: its face punches out and its light shows for a
// moment.
class Bumper : public Behaviour {
 public:
  float minSpeed = 1;  // softer touches (a body coming to rest) do nothing
  Vector3 punch{0.3f, 0.3f, 0};
  float punchSeconds = 0.4f;
  float lightSeconds = 0.5f;
  Ref<Transform> face;  // punched rather than the bumper, so its collider keeps its size
  Ref<GameObject> light;
  int hits = 0;

  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.Field("minSpeed", &Bumper::minSpeed,
            [](const float& v) {
              return v >= 0 ? std::string() : std::string("minSpeed must not be negative");
            })
        .Field("punch", &Bumper::punch)
        .Field("punchSeconds", &Bumper::punchSeconds)
        .Field("lightSeconds", &Bumper::lightSeconds)
        .Field("face", &Bumper::face)
        .Field("light", &Bumper::light)
        .Field("hits", &Bumper::hits);
  }

  void OnCollisionEnter2D(const Collision2D& collision) override {
    if (collision.relativeSpeed() < minSpeed) return;
    ++hits;
    if (face) Tweens::PunchScale(*face, punch, punchSeconds);
    StopCoroutine(lightRun_);  // a new hit starts the light's time again
    lightRun_ = StartCoroutine(Light());
  }

 private:
  Coroutine Light() {
    if (light) light->SetActive(true);
    co_await WaitSeconds{lightSeconds};
    if (light) light->SetActive(false);
  }

  CoroutineHandle lightRun_;
};

}  // namespace lancers
