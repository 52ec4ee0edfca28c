#pragma once
#include <string>

#include <algorithm>
#include <cmath>

#include "match/GameController.h"
#include "match/LevelManager.h"
#include "platform/core/Json.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "tests/support/GameTypesCheck.h"

namespace lancers::test {

// A headless engine with every game type, its screen set before the scene loads (the cameras
// read the aspect in their set-up), and small helpers for the camera tests.
struct CameraWorld : GameEngine {
  CameraWorld(int width = 540, int height = 960) {
    engine.screen().width = width;
    engine.screen().height = height;
  }
  // Loads the objects as a scene.
  std::string Load(const std::string& objects) {
    return LoadJson(R"({"name": "T", "objects": )" + objects + "}");
  }
  template <class T>
  T& Get(const std::string& path) {
    return *Find(path)->GetComponent<T>();
  }
  void Seconds(float s) { Frames(int(s * 60 + 0.5f)); }
  Vector3 PositionOf(const std::string& path) { return Find(path)->transform().position(); }
  void Place(const std::string& path, Vector3 at) { Find(path)->transform().SetPosition(at); }
};

// A controller with an empty level setup (no carts of its own) and two carts whose seats are
// kinematic, so they stay where a test puts them.
inline std::string ControllerAndCarts() {
  return R"(
    {"name": "GameController", "components": [{"type": "GameController"}]},
    {"name": "LevelManager", "components": [{"type": "LevelManager"}]},
    {"name": "PlayerCart", "components": [{"type": "Cart", "seat": "PlayerCart/Seat"}],
     "children": [{"name": "Seat", "position": [0, 1, 0], "components": [
       {"type": "Rigidbody2D", "bodyType": "Kinematic"}, {"type": "Piece"}]}]},
    {"name": "EnemyCart", "position": [10, 0, 0],
     "components": [{"type": "Cart", "seat": "EnemyCart/Seat"}],
     "children": [{"name": "Seat", "position": [0, 1, 0], "components": [
       {"type": "Rigidbody2D", "bodyType": "Kinematic"}, {"type": "Piece"}]}]})";
}

// Hands the two carts to the level setup, as its own set-up would.
inline void SeatTheCarts(CameraWorld& w) {
  LevelManager& level = w.Get<LevelManager>("LevelManager");
  level.player = &w.Get<Cart>("PlayerCart");
  level.enemy = &w.Get<Cart>("EnemyCart");
}

inline void ExpectNear(Vector3 got, Vector3 want, float tolerance = 1e-3f) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
  EXPECT_NEAR(got.z, want.z, tolerance);
}

// The object's world rotation is the one of these Euler angles (degrees), within a hundredth of
// a degree.
inline void ExpectTurn(const Transform& t, Vector3 euler) {
  const float dot =
      std::min(1.0f, std::fabs(glm::dot(t.rotation(), transform_math::FromEuler(euler))));
  EXPECT_NEAR(glm::degrees(2 * std::acos(dot)), 0, 1e-2f)
      << "Euler angles " << t.eulerAngles().x << ", " << t.eulerAngles().y << ", "
      << t.eulerAngles().z;
}

}  // namespace lancers::test
