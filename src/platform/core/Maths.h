#pragma once
#include <limits>

#include "platform/core/MathTypes.h"

namespace lancers {

// Small pieces of maths the game's motion code shares, beyond what glm offers.
namespace Maths {

inline constexpr float kNoSpeedLimit = std::numeric_limits<float>::infinity();

// One step of a critically damped spring from `current` towards `target`: it closes most of the
// gap in about `smoothTime` seconds, carries its speed in `velocity` from step to step, never
// overshoots the target, and moves at most `maxSpeed` units a second. With a fixed `deltaTime`
// the path is the same on every run.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = kNoSpeedLimit);
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                   float deltaTime, float maxSpeed = kNoSpeedLimit);

// The rotation that turns +z onto `forward` and +y as close to `up` as it can go. When `up` is
// parallel to `forward` the turn is the shortest one from +z; a zero `forward` gives identity.
Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3(0, 1, 0));

}  // namespace Maths
}  // namespace lancers
