// The saved-game and replay lists on the user folder: what is listed, what is left out and why, and the
// file operations on replays, with names matched without regard to case.
#include "Game/Client/Net/clReplayList.h"
#include "Game/Client/Net/clSaveGameList.h"
#include "Tests/Game/Client/Net/Replay/ReplayFixture.h"
#include "Tests/Support/LogCapture.h"

#include <algorithm>

namespace {

using Tests::EngineFixture;

// Four magic bytes, then the version 7 as a little-endian 32-bit number. The explicit length of 4
// is needed because the literal would otherwise end at its first zero byte.
const std::string kSaveHeader = std::string("WKSG") + std::string("\x07\0\0\0", 4);

// Sorted because a folder is not read in a fixed order. The comparison is by byte, so capitals
// come first: "Quick.SAV" before "evening.sav".
std::vector<std::string> Names(const kaArray<kaSaveGameInfo>& list) {
    std::vector<std::string> names;
    for (const kaSaveGameInfo& info : list)
        names.push_back(info.fileName);
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> Names(const kaArray<kaReplayInfo>& list) {
    std::vector<std::string> names;
    for (const kaReplayInfo& info : list)
        names.push_back(info.fileName);
    std::sort(names.begin(), names.end());
    return names;
}

class FileLists : public EngineFixture {};

TEST_F(FileLists, SavedGamesAreListedByTheirHeaderAndDamagedOnesAreLeftOutWithALogRecord) {
    WriteUserFile("SaveGames/Quick.SAV", kSaveHeader + "body");
    WriteUserFile("SaveGames/evening.sav", kSaveHeader);
    // Five bytes of the eight a header needs: the magic is right but the version is cut off, which
    // is the one case here that is logged.
    WriteUserFile("SaveGames/short.sav", "WKSG\x07");
    WriteUserFile("SaveGames/other.sav", std::string("ABCD\x07\0\0\0", 8));
    // A valid header under another extension, so only the file name can keep it off the list.
    WriteUserFile("SaveGames/notes.txt", kSaveHeader);
    Tests::LogCapture log;

    EXPECT_EQ(ListSaveGames(*core), 2u);
    EXPECT_EQ(Names(SaveGameList()), (std::vector<std::string>{"Quick.SAV", "evening.sav"}));
    for (const kaSaveGameInfo& info : SaveGameList()) {
        EXPECT_EQ(info.magic, kSaveGameMagic);
        EXPECT_EQ(info.version, 7u);
        EXPECT_NE(info.time, 0u) << info.fileName;
    }
    const auto failures = log.Matching(Log::Error, {"Failed to read savegame header from file '"});
    ASSERT_EQ(failures.size(), 1u) << "a foreign magic is left out silently";
    EXPECT_EQ(failures[0].channel, "srv");
    EXPECT_EQ(failures[0].text,
              "Failed to read savegame header from file 'short.sav': unexpected End of File.");

    // The list is reached through free functions and outlasts the call that filled it, so it has
    // to be emptied explicitly.
    ClearSaveGameList();
    EXPECT_TRUE(SaveGameList().IsEmpty());
}

TEST_F(FileLists, ASavedGameIsFoundInAnyCaseButOnlyByAPlainName) {
    WriteUserFile("SaveGames/QUICK.SAV", kSaveHeader);
    EXPECT_TRUE(SaveGameExists("quick.sav"));
    EXPECT_TRUE(SaveGameExists("Quick.Sav"));
    EXPECT_FALSE(SaveGameExists("quick"));
    // This path leads to the very file made above, so the refusal is due to the folder part and
    // not to a missing file.
    EXPECT_FALSE(SaveGameExists("../SaveGames/QUICK.SAV"));
    EXPECT_FALSE(SaveGameExists(""));
    EXPECT_EQ(JoinSavePath("a.sav"), "\\a.sav");
}

TEST_F(FileLists, WithoutAReplayFolderTheListIsEmpty) {
    kaArray<kaReplayInfo> list;
    // An entry from before, to show that the list is emptied even when there is no folder to read.
    AddReplayInfo(list, {"stale.rep", 1});
    EXPECT_EQ(ListReplays(list), 0u);
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_FALSE(std::filesystem::exists(UserPath("Replay"))) << "listing creates nothing";
    EXPECT_FALSE(DeleteReplay("stale.rep"));
}

TEST_F(FileLists, KeepingTheLastReplayCopiesItAndReplacesAFileOfThatNameInAnyCase) {
    // "temp" is the last recording, the source that KeepLastReplay() copies from. It has no .rep
    // extension and is not counted in the list.
    WriteUserFile("Replay/temp", "new recording");
    WriteUserFile("Replay/Evening.REP", "old");
    WriteUserFile("Replay/ignored.txt", "");

    // Differs from "Evening.REP" only in case. A second file beside it would make three in the
    // list; the two expected are the old file, with its name kept and its contents replaced, and
    // the morning one.
    ASSERT_TRUE(KeepLastReplay("evening.rep", nullptr));
    ASSERT_TRUE(KeepLastReplay("morning.rep", nullptr));
    kaArray<kaReplayInfo> list;
    EXPECT_EQ(ListReplays(list), 2u);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Evening.REP", "morning.rep"}));
    std::ifstream kept(UserPath("Replay/Evening.REP"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "new recording");

    EXPECT_TRUE(DeleteReplay("EVENING.rep"));
    // The second call finds nothing left, which also shows that no twin in another case was there.
    EXPECT_FALSE(DeleteReplay("EVENING.rep"));
    EXPECT_EQ(ListReplays(list), 1u);
    EXPECT_TRUE(std::filesystem::exists(UserPath("Replay/temp"))) << "the recording stays";
}

TEST_F(FileLists, AReplayThatCannotBeKeptIsReportedAsFailed) {
    Tests::LogCapture log;
    // Has to come before "temp" is written, as the lack of a recording is the reason for this
    // failure.
    EXPECT_FALSE(KeepLastReplay("first.rep", nullptr)) << "nothing was recorded yet";
    WriteUserFile("Replay/temp", "recording");
    EXPECT_FALSE(KeepLastReplay("../outside.rep", nullptr));
    EXPECT_FALSE(KeepLastReplay("", nullptr));
    std::filesystem::create_directories(UserPath("Replay/taken.rep"));
    EXPECT_FALSE(KeepLastReplay("taken.rep", nullptr)) << "a folder stands where the copy goes";
    EXPECT_FALSE(std::filesystem::exists(UserPath("outside.rep")));
    // One record for each of the four refusals above: no recording, a path out of the folder, an
    // empty name, and a folder in the way.
    EXPECT_EQ(log.Matching(Log::Error, {"Failed to keep the last replay"}).size(), 4u);
}

} // namespace
