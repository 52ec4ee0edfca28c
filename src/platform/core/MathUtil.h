#pragma once
#include <limits>

#include "platform/core/MathTypes.h"

namespace lancers {

// The rotation that turns +z (an object's forward) onto `forward` and +y as near to `up` as the
// forward allows. A zero forward gives the identity; a forward along `up` picks another up.
Quaternion LookRotation(Vector3 forward, Vector3 up = {0, 1, 0});

// One step of critically damped smoothing towards `target`: reaches it in about `smoothTime`
// seconds without overshooting. `velocity` carries the motion from step to step; `maxSpeed`
// limits it.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = std::numeric_limits<float>::infinity());
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                   float deltaTime, float maxSpeed = std::numeric_limits<float>::infinity());

}  // namespace lancers
