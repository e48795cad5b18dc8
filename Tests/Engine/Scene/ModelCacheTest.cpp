/*
 * Checks the model cache against damaged files in a scratch folder and against the shipped models.
 * The names asked for differ from the files in extension, case, slashes or folder, so the tests
 * also cover how a name finds its file.
 */
#include "Engine/Files/wkPathResolver.h"
#include "Engine/Graphics/wkModelCache.h"
#include "Stockpile/Folders.h"

#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ScratchFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(ModelCache, ADamagedModelIsNullWithOneRecordThatNamesIt) {
    Tests::ScratchFolder data;
    data.Write("Models/broken.glb", "glTF this is not");
    data.Write("Models/empty.gltf", R"({"asset": {"version": "2.0"}, "scenes": [{"nodes": []}]})");
    wkPathResolver resolver(data.Path());
    wkModelCache cache(resolver);
    Tests::LogCapture log;
    // The second round asks for the same names again: four failed lookups must leave two records,
    // so a failure has to be remembered.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_EQ(cache.Find("broken.x"), nullptr);
        EXPECT_EQ(cache.Find("Models\\EMPTY"), nullptr);
    }
    EXPECT_EQ(log.Matching(Log::Error, {"broken.x"}).size(), 1u);
    // This file is well formed but its scene has no nodes, so it fails for a reason of its own,
    // and the record keeps the spelling that was asked for.
    EXPECT_EQ(log.Matching(Log::Error, {"EMPTY", "no geometry"}).size(), 1u);
    EXPECT_EQ(log.Records().size(), 2u);
}

TEST(ModelCache, AShippedFigureHasItsBonesAndClipsInTheEnginesFrame) {
    wkPathResolver resolver(Folders::DataFolder());
    wkModelCache cache(resolver);
    const auto soldier = cache.Find("Soldier.x");
    ASSERT_TRUE(soldier);
    EXPECT_EQ(soldier, cache.Find("models/soldier.glb")) << "read once";
    EXPECT_EQ(soldier->GetShape(), wkModelShape::Skinned);
    // An index of 0 is a clip that was found, hence the comparison with 0 rather than a test for
    // truth.
    for (const char* clip : {"idle", "walk", "run", "attack", "death", "death_idle"})
        EXPECT_GE(soldier->FindClip(clip), 0) << clip;
    EXPECT_GE(soldier->FindNode("muzzle"), 0);
    // About 18 units tall, standing on y = 0; the rifle points forward, along -z.
    EXPECT_NEAR(soldier->GetBox().min.y, 0.0f, 0.5f);
    EXPECT_NEAR(soldier->GetBox().max.y, 18.8f, 1.0f);
    EXPECT_EQ(cache.Find("watch_car")->GetShape(), wkModelShape::Vehicle);
    EXPECT_EQ(cache.Find("cottage")->GetShape(), wkModelShape::Building);
}

} // namespace
