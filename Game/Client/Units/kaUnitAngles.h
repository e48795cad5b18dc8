// Angle arithmetic of the client unit's turning, in radians. The yaw of a model lies in [0, 2 pi), and
// a turn goes the shorter way round.
#pragma once

#include <cmath>
#include <numbers>

namespace kaUnitAngles {

inline constexpr float kPi = std::numbers::pi_v<float>;
// 2 pi as the nearest float above it, so that a reduced angle never reaches it.
inline constexpr float kTwoPi = 6.2831854820251465f;

// Into [0, 2 pi).
inline float Reduce(float angle) {
    const float reduced = std::fmod(angle, kTwoPi);
    return reduced < 0 ? reduced + kTwoPi : reduced;
}

// A difference into [-pi, pi], by one turn at most.
inline float Wrap(float difference) {
    if (difference < -kPi)
        return difference + kTwoPi;
    if (difference > kPi)
        return difference - kTwoPi;
    return difference;
}

// The yaw of a model facing along (x, z): 0 faces -z, and the yaw grows towards -x.
inline float Facing(float x, float z) {
    if (z > 0)
        return std::atan(x / z);
    if (z < 0)
        return std::atan(x / z) - kPi;
    if (x > 0)
        return kPi / 2;
    if (x < 0)
        return -kPi / 2;
    return 0;
}

} // namespace kaUnitAngles
