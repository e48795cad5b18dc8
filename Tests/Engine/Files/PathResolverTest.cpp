/*
 * Checks how the game's paths, written in any case, with either slash and in Windows-1252, become
 * real paths below one root. Find looks for a file that exists, FindAsset also tries other
 * extensions, Place gives the path for a file to be written, and Below turns a full path back into
 * a relative one. Rooted and climbing paths give nothing.
 */
#include "Engine/Files/wkPathResolver.h"

#include "Tests/Support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <string_view>

namespace {

class PathResolver : public testing::Test {
protected:
    Tests::ScratchFolder scratch;
    wkPathResolver resolver{scratch.Path()};
};

TEST_F(PathResolver, FindsAFileWhateverTheCaseAndTheSlashes) {
    const auto file = scratch.Write("game/Units.xml", "<root/>");
    for (const char* spelling : {"game/Units.xml", "game\\units.xml", "GAME/UNITS.XML", "./game//units.xml"})
        EXPECT_EQ(resolver.Find(spelling), file) << spelling;
    EXPECT_FALSE(resolver.Find("game/items.xml"));
}

TEST_F(PathResolver, RefusesRootedAndClimbingPaths) {
    scratch.Write("inside/secret.txt", "x");
    // Climbing is refused by its form and not by where it ends: some of these never leave the
    // root. A backslash or a drive letter at the front counts as rooted too.
    for (const char* path : {"/etc/passwd", "\\inside\\secret.txt", "C:\\inside\\secret.txt", "../secret.txt",
                             "inside/../../x", "inside\\..\\secret.txt", "..", "inside/..\\.."}) {
        EXPECT_FALSE(wkPathResolver::Split(path)) << path;
        EXPECT_FALSE(resolver.Find(path)) << path;
        EXPECT_FALSE(resolver.Place(path)) << path;
    }
    // The length is given so that the view runs on past the zero in the middle. Cut at that zero,
    // the path would name the real file written above.
    EXPECT_FALSE(resolver.Find(std::string_view("inside/secret.txt\0.xml", 23)));
}

TEST_F(PathResolver, FindsAnAssetByItsStem) {
    const auto flag = scratch.Write("Models/RallyFlag.gltf", "{}");
    scratch.Write("Models/RallyFlag.bin", "....");
    const auto cursor = scratch.Write("UI/cursor.dds", "dds");
    scratch.Write("UI/cursor.png", "png");
    constexpr std::array<std::string_view, 2> models = {".glb", ".gltf"};
    constexpr std::array<std::string_view, 1> images = {".png"};

    // The .x asked for does not exist, so the listed extensions are tried on the stem. The .bin of
    // the same stem is no candidate, as it is not in the list.
    EXPECT_EQ(resolver.FindAsset("models\\rallyflag.x", models), flag);
    // A file of the very name is taken as it is.
    EXPECT_EQ(resolver.FindAsset("UI\\Cursor.dds", images), cursor);
    EXPECT_FALSE(resolver.FindAsset("Models/RallyArrows.x", models));
    EXPECT_FALSE(resolver.FindAsset("../Models/RallyFlag.x", models));
}

TEST_F(PathResolver, PlacesNewFilesInTheFoldersThatExist) {
    std::filesystem::create_directories(scratch.Path() / "SaveGames");
    const auto old = scratch.Write("SaveGames/Quick.sav", "old");

    // A file that exists is given in its spelling on disk, so that saving again replaces it. A new
    // file keeps its own name inside the existing folder's spelling, and a folder not there yet is
    // taken as written.
    EXPECT_EQ(resolver.Place("savegames\\QUICK.SAV"), old);
    EXPECT_EQ(resolver.Place("SAVEGAMES/Second.sav"), scratch.Path() / "SaveGames" / "Second.sav");
    EXPECT_EQ(resolver.Place("Replay\\temp"), scratch.Path() / "Replay" / "temp");
    EXPECT_FALSE(resolver.Place(""));
}

TEST_F(PathResolver, TakesWindows1252NamesToUtf8AndBack) {
    const auto placed = resolver.Place("Caf\xE9 \x80.sav");
    ASSERT_TRUE(placed);
    // 0xE9 and 0x80 each take one byte in Windows-1252, but two and three bytes in the UTF-8 name
    // on disk.
    EXPECT_EQ(placed->filename().string(), "Caf\xC3\xA9 \xE2\x82\xAC.sav");
    scratch.Write(placed->filename().string(), "saved");
    // The search ignores case for accented letters as well: 0xC9 is the capital of 0xE9.
    EXPECT_EQ(resolver.Find("CAF\xC9 \x80.SAV"), placed);
}

TEST_F(PathResolver, GivesThePartOfAnAbsolutePathBelowItsRoot) {
    const std::string root = scratch.Path().string();
    EXPECT_EQ(resolver.Below(root + "\\SaveGames\\quick.sav"), "SaveGames/quick.sav");
    EXPECT_EQ(resolver.Below(root + "/Replay/temp"), "Replay/temp");
    // This folder's name begins with the root's, so comparing text alone would accept it; the
    // match has to end at a slash.
    EXPECT_FALSE(resolver.Below(root + "-other/file"));
    EXPECT_FALSE(resolver.Below("SaveGames/quick.sav"));
}

} // namespace
