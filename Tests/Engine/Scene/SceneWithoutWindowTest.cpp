// A scene that never draws, as a world without a window holds one: a map it loads in place of another
// frees the one before, for nothing of it went to the GPU.
#include "Engine/Api/wkIMap.h"
#include "Engine/Files/wkFileSystem.h"
#include "Engine/Files/wkPathResolver.h"
#include "Engine/Scene/wkScene.h"
#include "Stockpile/Folders.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kResidentSizeTells = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kResidentSizeTells = false;
#else
constexpr bool kResidentSizeTells = true;
#endif
#else
constexpr bool kResidentSizeTells = true;
#endif

size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

TEST(SceneWithoutWindow, MapsLoadedOneAfterAnotherKeepOnlyTheLast) {
    if (!kResidentSizeTells)
        GTEST_SKIP() << "the sanitizer's quarantine holds freed memory";
    wkFileSystem files(Folders::DataFolder());
    wkPathResolver data(Folders::DataFolder());
    wkScene scene(files, data);
    ASSERT_TRUE(scene.LoadMap("test.xml"));
    ASSERT_TRUE(scene.LoadMap("test.xml"));
    const size_t before = ResidentBytes();
    // Each terrain of the test map holds several megabytes of squares.
    constexpr int kLoads = 40;
    for (int i = 0; i < kLoads; ++i)
        ASSERT_TRUE(scene.LoadMap("test.xml"));
    ASSERT_NE(scene.GetMap(), nullptr);
    EXPECT_LT(ResidentBytes(), before + (24u << 20)) << "the maps before are still held";
}

} // namespace
