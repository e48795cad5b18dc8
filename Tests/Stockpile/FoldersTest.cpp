#include "Stockpile/Folders.h"

#include <gtest/gtest.h>

namespace {

TEST(Folders, AShellFolderPathIsMadeBelowTheDocumentsFolder) {
    Strings::ci_string path;
    const Strings::ci_string saves =
        Strings::ToCi(std::string(GetGameDynamicDataFolderName()) + "\\SaveGames");
    ASSERT_TRUE(CreateShellFolderPath(ShellFolderDocuments, saves, path));

    EXPECT_EQ(path, Strings::ToCi((Folders::DocumentsFolder() / "sablecrest/savegames").string()));
    EXPECT_TRUE(std::filesystem::is_directory(Strings::FromCi(path)));
}

TEST(Folders, AShellFolderPathIsRefusedForAnUnknownFolderAndStaysBelowTheDocuments) {
    Strings::ci_string path = "unchanged";
    EXPECT_FALSE(CreateShellFolderPath(26, "Sablecrest", path));
    EXPECT_EQ(path, "unchanged");

    ASSERT_TRUE(CreateShellFolderPath(ShellFolderDocuments, "/Sablecrest/Replay", path));
    EXPECT_EQ(path, Strings::ToCi((Folders::DocumentsFolder() / "Sablecrest/Replay").string()));
}

} // namespace
