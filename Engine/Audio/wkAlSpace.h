// The one place where the game's space meets OpenAL's. The game is left-handed with y up; OpenAL is
// right-handed with y up, so z changes sign.
#pragma once

#include "Engine/Api/wkGeometry.h"

namespace wkAlSpace {

// World units at which a positional sound is heard at its full level; it halves at twice the distance.
inline constexpr float kReferenceDistance = 50.0f;

struct Vector {
    float x, y, z;
};

inline Vector FromWorld(const wkPoint3& point) {
    return {point.x, point.y, -point.z};
}

} // namespace wkAlSpace
