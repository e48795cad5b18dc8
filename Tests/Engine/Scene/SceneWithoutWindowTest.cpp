// A scene that never draws, as a world without a window holds one: a map it loads in place of another
// frees the one before, for nothing of it went to the GPU.
#include "Engine/Api/wkIMap.h"
#include "Engine/Files/wkFileSystem.h"
#include "Engine/Files/wkPathResolver.h"
#include "Engine/Scene/wkScene.h"
#include "Stockpile/Folders.h"
#include "Tests/Support/ResidentMemory.h"

#include <gtest/gtest.h>

namespace {

TEST(SceneWithoutWindow, MapsLoadedOneAfterAnotherKeepOnlyTheLast) {
    if (Tests::kAddressSanitizer)
        GTEST_SKIP() << "the sanitizer's quarantine holds freed memory";
    wkFileSystem files(Folders::DataFolder());
    wkPathResolver data(Folders::DataFolder());
    wkScene scene(files, data);
    ASSERT_TRUE(scene.LoadMap("test.xml"));
    ASSERT_TRUE(scene.LoadMap("test.xml"));
    const size_t before = Tests::ResidentBytes();
    // Each terrain of the test map holds several megabytes of squares.
    constexpr int kLoads = 40;
    for (int i = 0; i < kLoads; ++i)
        ASSERT_TRUE(scene.LoadMap("test.xml"));
    ASSERT_NE(scene.GetMap(), nullptr);
    EXPECT_LT(Tests::ResidentBytes(), before + (24u << 20)) << "the maps before are still held";
}

} // namespace
