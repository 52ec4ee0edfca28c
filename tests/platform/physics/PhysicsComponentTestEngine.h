/*
 * Shared fixture for the physics component tests: an engine that knows the physics types, plus a
 * probe component that scenes can name in their JSON. A test loads a scene, runs Steps, then looks
 * objects up by path and reads their transforms or the probe's records. Types must be registered
 * before the scene that names them is loaded, which the constructor does for the shared ones.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/RegisterPhysicsTypes.h"
#include "platform/physics/Rigidbody2D.h"
#include "tests/support/SceneTestEngine.h"

namespace lancers::test {

// Records every contact and trigger call its object receives.
class ContactProbe : public Behaviour {
 public:
  // Holds copies of the names, so a record stays readable after the objects it tells of are
  // destroyed.
  struct Hit {
    std::string self;   // this side's collider object
    std::string other;  // the other collider's object
    Vector2 relativeVelocity{0, 0};
    bool hasBody = false;
    bool otherHasBody = false;
  };
  std::vector<Hit> collisions;
  std::vector<std::string> triggers;

  void OnCollisionEnter2D(const Collision2D& c) override {
    collisions.push_back({c.collider->gameObject().name, c.gameObject->name, c.relativeVelocity,
                          c.rigidbody != nullptr, c.otherRigidbody != nullptr});
  }
  void OnTriggerEnter2D(Collider2D& other) override { triggers.push_back(other.gameObject().name); }
};

// A headless engine with the physics types; each Steps(n) runs n frames of one fixed step each.
struct PhysicsTestEngine : SceneTestEngine {
  PhysicsTestEngine() {
    RegisterPhysicsTypes(engine.registry());
    engine.registry().Register<ContactProbe>("ContactProbe");
  }
  void Steps(int n) {
    // Passing exactly the fixed step keeps frames and steps in line: at 0.02 s, Steps(50) covers
    // one second.
    for (int i = 0; i < n; ++i) engine.Frame(engine.time().fixedDeltaTime);
  }
  GameObject& Object(const std::string& path) {
    GameObject* found = engine.activeScene().FindByPath(path);
    // Throws, so a mistyped path ends the test with its name instead of a null dereference.
    if (!found) throw std::runtime_error("no object " + path);
    return *found;
  }
  template <class T>
  T& Get(const std::string& path) {
    T* found = Object(path).GetComponent<T>();
    if (!found) throw std::runtime_error("no component on " + path);
    return *found;
  }
  Vector2 Position(const std::string& path) { return Vector2(Object(path).transform().position()); }
};

}  // namespace lancers::test
