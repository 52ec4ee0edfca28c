#pragma once
#include <vector>

#include <glm/vec3.hpp>

namespace lancers {

class Random;

// Deterministic offset curves behind the punch and shake tweens. The tween adds the offset to the
// value it started from; snapping to whole units is the caller's business.

// Punch: a decaying oscillation about the start value. t is progress in [0, 1] (clamped).
// The offset rises to exactly `punch` at the first peak (a quarter of one oscillation in), then
// swings `vibrato` times in all with its amplitude falling linearly to zero at t = 1. `elasticity`
// in [0, 1] scales the swings back past the start: 0 never crosses it, 1 swings as far as forward.
// Zero at t = 0 and t = 1. vibrato is at least 1.
glm::vec3 PunchOffset(glm::vec3 punch, float t, int vibrato, float elasticity);

// Shake: the waypoints of a shake lasting `duration` seconds with `vibrato` shakes per second
// (at least two segments). It starts and ends at zero; each waypoint in between lies in a
// direction that deviates from the opposite of the previous one by at most `randomness` degrees
// (0..180; 0 bounces straight back and forth), scaled per axis by `strength`, which falls
// linearly to zero over the shake when fadeOut is set.
// With strength.z == 0 the shake stays in the xy plane at full planar strength.
// Every random draw goes through rng, so a seed replays the same shake.
std::vector<glm::vec3> ShakeWaypoints(float duration, glm::vec3 strength, int vibrato,
                                      float randomness, bool fadeOut, Random& rng);

// Offset at progress t in [0, 1] (clamped): linear between evenly spaced waypoints.
glm::vec3 ShakeOffset(const std::vector<glm::vec3>& waypoints, float t);

}  // namespace lancers
