// The building marker: where its eight corner pieces stand around a building, which way their arms
// point, and what it takes from the engine to draw them.
#include "Game/Client/Overlay/clBuildingSelector.h"

#include "Engine/Api/wkIMaterial.h"
#include "Tests/Game/Common/Units/MockMap.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Carries a point from a piece's own space to where its matrix puts it. The local origin gives the
// corner that the piece stands at, and a unit point on a local axis gives the end of one arm.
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
    // Offsets from the building's position, half the box in x and z: 40 / 2 = 20 and 30 / 2 = 15.
    // The order is that of the piece numbers, the four upper pieces first. Heights are absolute,
    // which works because the building stands at y = 0.
    const wkPoint3 corners[8] = {{20, 20, 15},  {-20, 20, 15}, {-20, 20, -15}, {20, 20, -15},
                                 {-20, 6, -15}, {20, 6, -15},  {20, 6, 15},    {-20, 6, 15}};
    for (int piece = 0; piece < clBuildingSelector::kPieces; ++piece) {
        const wkMatrix m = clBuildingSelector::PieceMatrix(piece, size, at, 0);
        const wkPoint3 corner = Place(m, {0, 0, 0});
        ExpectNear(corner, {at.x + corners[piece].x, corners[piece].y, at.z + corners[piece].z});
        // Every arm runs into the box or along its height: towards the centre in x and z, down from the
        // top, up from the lower pieces.
        const wkPoint3 x = Place(m, {1, 0, 0}), y = Place(m, {0, 1, 0}), z = Place(m, {0, 0, 1});
        // The sign that points from the corner back to the centre. Piece 0 stands at x = +20, so
        // inward is -1 for it; piece 1 at x = -20 has +1.
        const float inwardX = -std::copysign(1.0f, corners[piece].x),
                    inwardZ = -std::copysign(1.0f, corners[piece].z);
        // Pieces 0 to 3 are the upper ones and reach down; the others reach up.
        const float vertical = piece < 4 ? -1.0f : 1.0f;
        // Summing over the three arms leaves open which local axis runs along which edge. Arms of
        // (-1, 0, 0), (0, -1, 0) and (0, 0, -1) at piece 0 give 1 in each sum, while an arm turned
        // outward would count as -1 and miss the total.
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
    // With no yaw in the test above, a turn in the wrong direction would go unnoticed there. The
    // expected point comes from wkMatrixRotationY, so both sides share one sense of rotation, and
    // the building at the origin leaves only the turn to compare.
    const float yaw = kPi / 2;
    const wkPoint3 corner = Place(clBuildingSelector::PieceMatrix(0, size, {0, 0, 0}, yaw), {0, 0, 0});
    const wkPoint3 expected = wkTransformCoord({20, 20, 15}, wkMatrixRotationY(yaw));
    ExpectNear(corner, expected);
}

// Without actions set, gmock answers with defaults: Begin returns 0 and the bool methods return
// false. GetName returns a reference, which has no such default, so a test whose code calls it
// must set an action first.
class MockMaterial : public wkIMaterial {
public:
    MOCK_METHOD(const std::string&, GetName, (), (const, override));
    MOCK_METHOD(uint32_t, Begin, (uint32_t), (override));
    MOCK_METHOD(bool, BeginPass, (uint32_t), (override));
    MOCK_METHOD(void, EndPass, (), (override));
    MOCK_METHOD(void, End, (), (override));
    MOCK_METHOD(bool, SetIntParam, (uint32_t, int32_t), (override));
    MOCK_METHOD(bool, SetTextureParam, (uint32_t, wkITexture*), (override));
    MOCK_METHOD(bool, SetFrameTextureParam, (uint32_t, uint32_t), (override));
    MOCK_METHOD(bool, SetMatrixParam, (uint32_t, const wkMatrix&), (override));
};

class MockMaterials : public wkIMaterialManager {
public:
    MOCK_METHOD(wkIMaterial*, FindMaterial, (const std::string&), (override));
    MOCK_METHOD(wkIMaterial*, GetCurrentMaterial, (), (override));
    MOCK_METHOD(bool, DrawFullScreenQuad, (), (override));
    MOCK_METHOD(bool, SetSharedIntParam, (uint32_t, int32_t), (override));
    MOCK_METHOD(bool, SetSharedTextureParam, (uint32_t, wkITexture*), (override));
};

class MockFactory : public wkIEntityFactory {
public:
    MOCK_METHOD(wkIEntity*, CreateEntity, (const std::string&), (override));
    MOCK_METHOD(wkIEntity*, LoadMesh, (const std::string&), (override));
    MOCK_METHOD(std::optional<wkBox>, GetModelBox, (const std::string&), (override));
};

TEST(BuildingSelector, FindsItsMaterialOnceAndDrawsAlsoWhenTheColourCannotBeSet) {
    using ::testing::_;
    using ::testing::Return;
    testing::NiceMock<Tests::MockEntity> corner, beam;
    testing::NiceMock<MockMaterial> material;
    testing::NiceMock<MockMaterials> materials;
    testing::NiceMock<MockFactory> factory;
    ON_CALL(factory, LoadMesh(std::string(clBuildingSelector::kCornerMesh))).WillByDefault(Return(&corner));
    ON_CALL(factory, LoadMesh(std::string(clBuildingSelector::kBeamMesh))).WillByDefault(Return(&beam));
    // WillOnce allows a single call, so a second lookup, in the constructor or in either of the
    // two draws, fails the test.
    EXPECT_CALL(materials, FindMaterial(std::string(clBuildingSelector::kMaterial)))
        .WillOnce(Return(&material));
    // An expectation without a count means exactly one call, so the material is given to the mesh
    // once and not again for each draw.
    EXPECT_CALL(corner, SetMaterial(&material));
    // Every attempt to set a shared value is refused, yet the renders counted below must still
    // happen. Any number of attempts is accepted, none included.
    EXPECT_CALL(materials, SetSharedIntParam(_, _)).WillRepeatedly(Return(false));
    testing::NiceMock<Tests::MockEntity> building;
    ON_CALL(building, GetBoundingBox(_)).WillByDefault(Return(wkBox{{-20, 0, -15}, {20, 20, 15}}));

    clBuildingSelector selector(&factory, &materials);
    ASSERT_TRUE(selector.IsLoaded());
    // The one corner mesh is rendered again for each piece: eight pieces in two draws make 16
    // calls.
    EXPECT_CALL(corner, Render()).Times(2 * clBuildingSelector::kPieces);
    selector.Draw(building, 0xFF0000FFu);
    selector.Draw(building, 0xFF0000FFu);
}

TEST(BuildingSelector, AMissingMaterialIsAnErrorAndNoEngineIsNothingToDraw) {
    testing::NiceMock<Tests::MockEntity> corner;
    testing::NiceMock<MockMaterials> materials;
    testing::NiceMock<MockFactory> factory;
    // Both meshes load, so the material is all that is lacking: FindMaterial has no action and
    // returns null by gmock's default.
    ON_CALL(factory, LoadMesh(testing::_)).WillByDefault(testing::Return(&corner));
    EXPECT_ANY_THROW({ clBuildingSelector selector(&factory, &materials); });
    // Null pointers are a permitted way to build a selector. It must not throw as above, but
    // report that nothing is loaded.
    clBuildingSelector none(nullptr, nullptr);
    EXPECT_FALSE(none.IsLoaded());
}

} // namespace
