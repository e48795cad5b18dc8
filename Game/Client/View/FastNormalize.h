// A cheap normalisation: one Newton step from a bit-level first guess of 1 / sqrt(length squared),
// so a vector comes out of length close to, not exactly, 1. A zero vector stays zero.
#pragma once

#include "Engine/Api/wkGeometry.h"

void FastNormalize(float& x, float& y, float& z);

inline void FastNormalize(wkPoint3& v) {
    FastNormalize(v.x, v.y, v.z);
}
