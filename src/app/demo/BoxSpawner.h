#pragma once
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectCloner.h"
#include "platform/core/Transform.h"
#include "platform/system_backend/Random.h"

#include <glm/gtc/quaternion.hpp>

namespace lancers {

// Drops a copy of a hidden model object from a point, a little to either side at random, so the
// sandbox's button has something to show.
class BoxSpawner : public Behaviour {
 public:
  Ref<GameObject> model;
  Vector3 spawnPoint{0, 5, 0};
  float spread = 1.5f;
  int spawned = 0;

  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.Field("model", &BoxSpawner::model)
        .Field("spawnPoint", &BoxSpawner::spawnPoint)
        .Field("spread", &BoxSpawner::spread)
        .Op("Spawn", &BoxSpawner::Spawn);
  }

  void Spawn() {
    if (!model) return;
    Random& random = Engine::Current()->random();
    Vector3 at = spawnPoint + Vector3{random.Range(-spread, spread), 0, 0};
    GameObject* box = Instantiate(*model, at, glm::identity<Quaternion>());
    box->name = "Box " + std::to_string(++spawned);
    box->SetActive(true);
  }
};

}  // namespace lancers
