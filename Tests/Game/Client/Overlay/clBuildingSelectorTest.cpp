// The building marker: where its eight corner pieces stand around a building, and which way their arms
// point.
#include "Game/Client/Overlay/clBuildingSelector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

wkPoint3 Place(const wkMatrix& piece, const wkPoint3& local) {
    return wkTransformCoord(local, piece);
}

void ExpectNear(const wkPoint3& actual, const wkPoint3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

TEST(BuildingSelector, PiecesStandAtTheBoxCornersWithTheirArmsAlongItsEdges) {
    // A 40 x 20 x 30 box at (100, 0, 200): upper pieces at its top, lower ones 6 above the ground.
    const wkPoint3 size{40, 20, 30}, at{100, 0, 200};
    const wkPoint3 corners[8] = {{20, 20, 15},  {-20, 20, 15}, {-20, 20, -15}, {20, 20, -15},
                                 {-20, 6, -15}, {20, 6, -15},  {20, 6, 15},    {-20, 6, 15}};
    for (int piece = 0; piece < clBuildingSelector::kPieces; ++piece) {
        const wkMatrix m = clBuildingSelector::PieceMatrix(piece, size, at, 0);
        const wkPoint3 corner = Place(m, {0, 0, 0});
        ExpectNear(corner, {at.x + corners[piece].x, corners[piece].y, at.z + corners[piece].z});
        // Every arm runs into the box or along its height: towards the centre in x and z, down from the
        // top, up from the lower pieces.
        const wkPoint3 x = Place(m, {1, 0, 0}), y = Place(m, {0, 1, 0}), z = Place(m, {0, 0, 1});
        const float inwardX = -std::copysign(1.0f, corners[piece].x),
                    inwardZ = -std::copysign(1.0f, corners[piece].z);
        const float vertical = piece < 4 ? -1.0f : 1.0f;
        float alongX = 0, alongZ = 0, alongY = 0;
        for (const wkPoint3& arm : {x, y, z}) {
            alongX += (arm.x - corner.x) * inwardX;
            alongZ += (arm.z - corner.z) * inwardZ;
            alongY += (arm.y - corner.y) * vertical;
        }
        EXPECT_NEAR(alongX, 1, 1e-3f) << "piece " << piece + 1;
        EXPECT_NEAR(alongZ, 1, 1e-3f) << "piece " << piece + 1;
        EXPECT_NEAR(alongY, 1, 1e-3f) << "piece " << piece + 1;
    }
}

TEST(BuildingSelector, TheMarkerTurnsWithTheBuilding) {
    // A quarter turn carries the corner at (+20, +15) to where the model's yaw takes it.
    const wkPoint3 size{40, 20, 30};
    const float yaw = kPi / 2;
    const wkPoint3 corner = Place(clBuildingSelector::PieceMatrix(0, size, {0, 0, 0}, yaw), {0, 0, 0});
    const wkPoint3 expected = wkTransformCoord({20, 20, 15}, wkMatrixRotationY(yaw));
    ExpectNear(corner, expected);
}

} // namespace
