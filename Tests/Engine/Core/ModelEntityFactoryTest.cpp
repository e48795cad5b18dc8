/*
 * Writes small glTF models into a scratch folder, has the factory make entities from them, and
 * checks their bounds, names and error records. A model name goes through the path resolver to a
 * file, which the factory reads once and keeps until Forget. Failures are remembered too, so
 * asking again gives null without a second record.
 */
#include "Engine/Api/wkOwned.h"
#include "Engine/Core/wkModelEntityFactory.h"
#include "Engine/Files/wkPathResolver.h"

#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A glTF file of one triangle's range (-1, 0, -2) to (1, 3, 3), used by two nodes: one scaled by 2 and
// moved 5 along x under a parent, one turned a quarter about y. `scale` replaces the first node's scale.
std::string TwoNodeModel(double scale = 2.0) {
    // The same text is used for all three axes, so the scale is uniform; 2.0 becomes "2.000000".
    const std::string s = std::to_string(scale);
    // The 48 letters A are base64 for 36 zero bytes, three points of three floats. The points are
    // therefore all at the origin, and the boxes the tests expect can come only from the
    // accessor's min and max.
    return R"({
        "asset": {"version": "2.0"},
        "scene": 0,
        "scenes": [{"nodes": [0, 2]}],
        "nodes": [
            {"children": [1]},
            {"mesh": 0, "translation": [5, 0, 0], "scale": [)" +
           s + "," + s + "," + s + R"(]},
            {"mesh": 0, "rotation": [0, 0.70710678, 0, 0.70710678]}
        ],
        "meshes": [{"primitives": [{"attributes": {"POSITION": 0}}]}],
        "buffers": [{"byteLength": 36, "uri": "data:application/octet-stream;base64,)" +
           std::string(48, 'A') + R"("}],
        "bufferViews": [{"buffer": 0, "byteLength": 36}],
        "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3",
                       "min": [-1, 0, -2], "max": [1, 3, 3]}]
    })";
}

void ExpectBox(const wkBox& box, wkPoint3 min, wkPoint3 max) {
    // Leaves room for float rounding and for the quarter turn, whose quaternion is given to eight
    // digits.
    constexpr float kSlack = 1e-4f;
    EXPECT_NEAR(box.min.x, min.x, kSlack);
    EXPECT_NEAR(box.min.y, min.y, kSlack);
    EXPECT_NEAR(box.min.z, min.z, kSlack);
    EXPECT_NEAR(box.max.x, max.x, kSlack);
    EXPECT_NEAR(box.max.y, max.y, kSlack);
    EXPECT_NEAR(box.max.z, max.z, kSlack);
}

class ModelEntityFactory : public testing::Test {
protected:
    wkOwned<wkIEntity> Create(const std::string& model) {
        // Takes ownership of the raw pointer the factory returns; null gives an empty holder.
        return wkOwned<wkIEntity>(factory.CreateEntity(model));
    }

    Tests::ScratchFolder scratch;
    wkPathResolver data{scratch.Path() / "Data"};
    wkModelEntityFactory factory{data};
};

TEST_F(ModelEntityFactory, AModelInstanceIsBoundedByAllItsPlacedMeshes) {
    scratch.Write("Data/Models/Flag.gltf", TwoNodeModel());
    // The folder's case, the backslash, the stem's case and the extension all differ from the file
    // on disk, yet it must be found.
    const auto entity = Create("models\\FLAG.x");
    // Negating z also swaps its ends: the joined range of -4 to 6 becomes -6 to 4 in the box
    // below.
    ASSERT_TRUE(entity);
    // In glTF's frame the scaled node spans x 3..7, y 0..6, z -4..6 and the turned one x -2..3, z -1..1;
    // the engine negates z.
    ExpectBox(entity->GetBoundingBox(), {-2, 0, -6}, {7, 6, 4});
    // The mesh name is the stem as it was asked for, not as the file spells it.
    EXPECT_EQ(entity->GetMeshName(), "FLAG");
    EXPECT_EQ(entity->GetId(), 0u);
    EXPECT_EQ(entity->GetMap(), nullptr);
    EXPECT_TRUE(entity->GetUnitName().empty());
    EXPECT_TRUE(Create("Flag")) << "found by its stem in Models/";
}

TEST_F(ModelEntityFactory, AMissingOrDamagedModelGivesNullAndIsReportedOnce) {
    scratch.Write("Data/Models/Broken.glb", "glTF, but not really");
    Tests::LogCapture log;
    // Each name is asked for twice, while the checks below accept one record for each.
    for (int ask = 0; ask < 2; ++ask) {
        EXPECT_FALSE(Create("Tank_T90.x"));
        EXPECT_FALSE(Create("Broken"));
    }
    EXPECT_EQ(log.Matching(Log::Error, {"no model 'Tank_T90.x'"}).size(), 1u);
    EXPECT_EQ(log.Matching(Log::Error, {"cannot read the model 'Broken'", "Broken.glb"}).size(), 1u);
}

TEST_F(ModelEntityFactory, AModelIsReadOnceUntilForgotten) {
    scratch.Write("Data/Models/Flag.gltf", TwoNodeModel());
    ExpectBox(Create("Flag")->GetBoundingBox(), {-2, 0, -6}, {7, 6, 4});
    // The file now holds a smaller model, but the box must stay the same, because the factory
    // answers from what it has already read.
    scratch.Write("Data/Models/Flag.gltf", TwoNodeModel(1.0));
    ExpectBox(Create("Flag")->GetBoundingBox(), {-2, 0, -6}, {7, 6, 4});
    factory.Forget();
    // At scale 1 the first node spans x 4 to 6, y 0 to 3 and z -2 to 3. Joined with the turned
    // node's x -2 to 3 and z -1 to 1, and with z negated, this gives the box here.
    ExpectBox(Create("Flag")->GetBoundingBox(), {-2, 0, -3}, {6, 3, 2});
}

} // namespace
