// Statistics reports go to the end of their file, one value a line, and never carry the secret key.
#include "Platform/Online/Statistics.h"
#include "Tests/Support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using Platform::Online::StatsConnection;

// Binary mode keeps the line ends as written; a file that cannot be opened reads as empty text.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Statistics, EachFinalReportIsAppended) {
    Tests::ScratchFolder folder;
    const auto file = folder.Path() / "Statistics.txt";
    StatsConnection stats;
    ASSERT_TRUE(stats.Open(file, "sablecrest", "Xy7Kq2"));
    // Two games go through one connection, so finding both maps in the file shows that the second
    // report did not overwrite the first.
    for (const char* map : {"first.xml", "second.xml"}) {
        stats.NewGame();
        stats.AddTeam(1, "Good");
        // The line break would put "[end]" on a line of its own; it is written as a space instead.
        stats.AddPlayer(1, "Ann\n[end]");
        stats.SetServerValue("mapname", map);
        stats.SetPlayerValue(1, "killed", 12);
        // Fractions are written with three decimals, so 61.5 becomes 61.500, while the whole
        // number 12 stays as it is.
        stats.SetPlayerValue(1, "gametime", 61.5);
        ASSERT_TRUE(stats.SendFinal());
    }
    const std::string text = ReadAll(file);
    EXPECT_NE(text.find("mapname=first.xml\n"), std::string::npos);
    EXPECT_NE(text.find("mapname=second.xml\n"), std::string::npos);
    EXPECT_NE(text.find("player 1=Ann [end]\n"), std::string::npos) << "a name cannot end the report";
    EXPECT_NE(text.find("player 1 killed=12\n"), std::string::npos);
    EXPECT_NE(text.find("player 1 gametime=61.500\n"), std::string::npos);
    EXPECT_NE(text.find("team 1=Good\n"), std::string::npos);
    EXPECT_EQ(text.find("Xy7Kq2"), std::string::npos);
}

TEST(Statistics, NothingIsSentWithoutAGameOrAWritableFile) {
    Tests::ScratchFolder folder;
    StatsConnection stats;
    EXPECT_FALSE(stats.Open(folder.Path() / "missing" / "Statistics.txt", "sablecrest", ""));
    // After a failed Open, NewGame starts nothing.
    stats.NewGame();
    EXPECT_FALSE(stats.HasGame());
    EXPECT_FALSE(stats.SendFinal());

    // The same object can be opened again after a failure.
    ASSERT_TRUE(stats.Open(folder.Path() / "Statistics.txt", "sablecrest", ""));
    EXPECT_FALSE(stats.SendFinal()) << "no game yet";
    stats.NewGame();
    stats.AddPlayer(2, "Bob");
    stats.RemovePlayer(2);
    // Setting a value for a removed player is ignored and does not bring the player back.
    stats.SetPlayerValue(2, "killed", 1);
    EXPECT_EQ(stats.GetPlayerValue(2, "killed"), "");
    stats.FreeGame();
    EXPECT_FALSE(stats.SendFinal());
}

} // namespace
