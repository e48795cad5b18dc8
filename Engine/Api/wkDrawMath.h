// The few matrix and vector operations that the game's drawing code needs beside the engine: row
// vectors (p' = p x M), left-handed, angles in radians, as in wkMatrix.h.
#pragma once

#include "Engine/Api/wkGeometry.h"
#include "Engine/Api/wkMatrix.h"

#include <cmath>

// A point with its homogeneous w, as a transformation leaves it.
struct wkPoint4 {
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;
};

// A part of the picture in device pixels (y down), with the depth range that it maps to.
struct wkViewport {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
    float minZ = 0.0f, maxZ = 1.0f;
};

inline wkMatrix wkMatrixMultiply(const wkMatrix& a, const wkMatrix& b) {
    wkMatrix r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a(i, k) * b(k, j);
            r(i, j) = sum;
        }
    return r;
}

inline wkMatrix wkMatrixTranslation(float x, float y, float z) {
    wkMatrix r;
    r(3, 0) = x;
    r(3, 1) = y;
    r(3, 2) = z;
    return r;
}

// Turns +z toward +x by a positive angle.
inline wkMatrix wkMatrixRotationY(float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    wkMatrix r;
    r(0, 0) = c;
    r(0, 2) = -s;
    r(2, 0) = s;
    r(2, 2) = c;
    return r;
}

// Turns +y toward +z by a positive angle.
inline wkMatrix wkMatrixRotationX(float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    wkMatrix r;
    r(1, 1) = c;
    r(1, 2) = s;
    r(2, 1) = -s;
    r(2, 2) = c;
    return r;
}

// Turns +x toward +y by a positive angle.
inline wkMatrix wkMatrixRotationZ(float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    wkMatrix r;
    r(0, 0) = c;
    r(0, 1) = s;
    r(1, 0) = -s;
    r(1, 1) = c;
    return r;
}

// Roll about z first, then pitch about x, then yaw about y.
inline wkMatrix wkMatrixRotationYawPitchRoll(float yaw, float pitch, float roll) {
    return wkMatrixMultiply(wkMatrixMultiply(wkMatrixRotationZ(roll), wkMatrixRotationX(pitch)),
                            wkMatrixRotationY(yaw));
}

inline wkPoint4 wkTransform(const wkPoint3& p, const wkMatrix& m) {
    return {p.x * m(0, 0) + p.y * m(1, 0) + p.z * m(2, 0) + m(3, 0),
            p.x * m(0, 1) + p.y * m(1, 1) + p.z * m(2, 1) + m(3, 1),
            p.x * m(0, 2) + p.y * m(1, 2) + p.z * m(2, 2) + m(3, 2),
            p.x * m(0, 3) + p.y * m(1, 3) + p.z * m(2, 3) + m(3, 3)};
}

// The transformed point divided by its w; a w of 0 leaves it undivided.
inline wkPoint3 wkTransformCoord(const wkPoint3& p, const wkMatrix& m) {
    const wkPoint4 t = wkTransform(p, m);
    const float w = t.w != 0.0f ? t.w : 1.0f;
    return {t.x / w, t.y / w, t.z / w};
}

// Where a point shows in the viewport: device pixels x and y, and its depth within minZ..maxZ. The
// projection is the camera's (wkICamera::GetProjection), whose depth runs from -1 to 1.
inline wkPoint3 wkProject(const wkPoint3& p, const wkViewport& viewport, const wkMatrix& projection,
                          const wkMatrix& view, const wkMatrix& world) {
    const wkPoint3 ndc = wkTransformCoord(p, wkMatrixMultiply(wkMatrixMultiply(world, view), projection));
    return {viewport.x + (1.0f + ndc.x) * 0.5f * viewport.width,
            viewport.y + (1.0f - ndc.y) * 0.5f * viewport.height,
            viewport.minZ + (ndc.z + 1.0f) * 0.5f * (viewport.maxZ - viewport.minZ)};
}
