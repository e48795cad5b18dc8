/*
 * Checks the streams that saved games and replays go through, by writing files in a scratch user
 * folder and reading them back. A Replace stream puts its file in place only at a good close, so a
 * failed save leaves the earlier one; a Direct stream writes to its file as it goes. Writers are
 * kept to the user folder, while readers look there first and then in the data folder. Failures of
 * Open and Close come back as false, those of Transfer as exceptions.
 */
#include "Engine/Files/wkReadFileStream.h"
#include "Engine/Files/wkStreamFolders.h"
#include "Engine/Files/wkWriteFileStream.h"

#include "Tests/Support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <vector>

namespace {

class FileStream : public testing::Test {
protected:
    // Each call gives a new stream that is not open yet; releasing the owner without a Close is
    // itself one of the cases tested.
    wkOwned<wkIWriteFileStream> Writer() {
        return wkOwned<wkIWriteFileStream>(new wkWriteFileStream(folders));
    }
    wkOwned<wkIReadFileStream> Reader() { return wkOwned<wkIReadFileStream>(new wkReadFileStream(folders)); }

    // Writes a saved game of one number through a good close.
    void Save(const std::string& path, uint32_t number) {
        // The ASSERT macros leave by a plain return, so they work in this void helper; Load
        // returns a number and has to use EXPECT.
        auto stream = Writer();
        ASSERT_TRUE(stream->Open(path, wkIWriteFileStream::Replace));
        stream->Transfer(&number, sizeof number);
        ASSERT_TRUE(stream->Close(true));
    }

    uint32_t Load(const std::string& path) {
        auto stream = Reader();
        EXPECT_TRUE(stream->Open(path)) << path;
        uint32_t number = 0;
        stream->Transfer(&number, sizeof number);
        return number;
    }

    // The names in a folder of the user folder, hidden ones included.
    std::vector<std::string> Names(const std::string& folder) {
        std::vector<std::string> names;
        // Hidden names are not filtered out, so a temporary file left behind by a save shows up in
        // the list.
        for (const auto& entry : std::filesystem::directory_iterator(user / folder))
            names.push_back(entry.path().filename().string());
        return names;
    }

    // The order counts: user is built from scratch, and folders from both.
    Tests::ScratchFolder scratch;
    std::filesystem::path user = scratch.Path() / "Documents" / "Sablecrest";
    wkStreamFolders folders{user, scratch.Path() / "Data"};
};

TEST_F(FileStream, WhatIsWrittenReadsBackUntilTheEnd) {
    auto writer = Writer();
    ASSERT_TRUE(writer->Open("SaveGames\\first.sav", wkIWriteFileStream::Replace));
    uint32_t magic = 0x47534B57;
    double time = 12.5;
    writer->Transfer(&magic, sizeof magic);
    writer->Transfer(&time, sizeof time);
    ASSERT_TRUE(writer->Close(true));
    EXPECT_FALSE(writer->Close(true)) << "nothing is open any more";

    auto reader = Reader();
    // The full path, in another case than the file was written with, must lead to the same file.
    ASSERT_TRUE(reader->Open((user / "savegames" / "FIRST.SAV").string()));
    EXPECT_TRUE(reader->IsReading());
    EXPECT_FALSE(reader->IsWriting());
    uint32_t readMagic = 0;
    double readTime = 0.0;
    reader->Transfer(&readMagic, sizeof readMagic);
    reader->Transfer(&readTime, sizeof readTime);
    EXPECT_EQ(readMagic, magic);
    EXPECT_EQ(readTime, time);
    uint8_t past = 0;
    // The 4 and 8 bytes written have both been read, so one byte more is past the end. After the
    // Close below, the same call fails as a read error and not as the end of the file.
    EXPECT_THROW(reader->Transfer(&past, 1), wkFileException_EOF);
    EXPECT_TRUE(reader->Close());
    EXPECT_THROW(reader->Transfer(&past, 1), wkFileException_ReadFailed);
}

TEST_F(FileStream, AFailedSaveLeavesTheEarlierOneUntouched) {
    Save("SaveGames/quick.sav", 1);
    // The two ways a save can fail to finish: closed without keeping it, and released without any
    // Close. Lambdas that capture nothing convert to plain function pointers, so both fit in one
    // vector.
    const std::vector<void (*)(wkOwned<wkIWriteFileStream>&)> failures = {
        [](wkOwned<wkIWriteFileStream>& stream) { EXPECT_FALSE(stream->Close(false)); },
        [](wkOwned<wkIWriteFileStream>& stream) { stream.reset(); },
    };
    for (auto fail : failures) {
        auto stream = Writer();
        ASSERT_TRUE(stream->Open("SaveGames/quick.sav", wkIWriteFileStream::Replace));
        uint32_t number = 2;
        stream->Transfer(&number, sizeof number);
        fail(stream);
        EXPECT_EQ(Load("SaveGames/quick.sav"), 1u);
        // The folder is listed while the failed stream's owner is still in scope, so the temporary
        // file must go at the failure itself.
        EXPECT_EQ(Names("SaveGames"), std::vector<std::string>{"quick.sav"}) << "no temporary file is left";
    }
    Save("SaveGames/quick.sav", 3);
    EXPECT_EQ(Load("SaveGames/quick.sav"), 3u);
}

TEST_F(FileStream, ASaveThatCannotTakeItsPlaceIsNotFinished) {
    // A folder that already has the name of the save cannot be replaced by a file, so the writing
    // succeeds and only the last step fails. Close must report that and leave nothing but the
    // folder.
    std::filesystem::create_directories(user / "SaveGames" / "taken.sav");
    auto stream = Writer();
    ASSERT_TRUE(stream->Open("SaveGames/taken.sav", wkIWriteFileStream::Replace));
    uint32_t number = 7;
    stream->Transfer(&number, sizeof number);
    EXPECT_FALSE(stream->Close(true));
    EXPECT_EQ(Names("SaveGames"), std::vector<std::string>{"taken.sav"});
}

TEST_F(FileStream, ADirectStreamKeepsWhatWasWrittenWhenOnlyReleased) {
    auto stream = Writer();
    ASSERT_TRUE(stream->Open("Replay\\temp", wkIWriteFileStream::Direct));
    uint32_t header = 0;
    stream->Transfer(&header, sizeof header);
    // Releasing a Direct stream keeps its four bytes, unlike a Replace stream, whose unfinished
    // file is dropped.
    stream.reset();
    EXPECT_EQ(scratch.Read("Documents/Sablecrest/Replay/temp"), std::string(4, '\0'));

    stream = Writer();
    ASSERT_TRUE(stream->Open("Replay/temp", wkIWriteFileStream::Direct));
    EXPECT_FALSE(stream->Close(false));
    EXPECT_FALSE(std::filesystem::exists(user / "Replay" / "temp")) << "closing without keep discards it";
}

TEST_F(FileStream, StreamsStayInTheUserFolderAndReadDataBesideIt) {
    scratch.Write("Data/Replay/intro.rep", std::string(4, '\x05'));
    scratch.Write("outside.sav", "1234");
    auto writer = Writer();
    const std::string outside = (scratch.Path() / "outside.sav").string();
    // A path that climbs out, a full path beside the user folder, a rooted path elsewhere and an
    // empty one must all be refused before anything is written.
    for (const std::string& path : std::vector<std::string>{"../outside.sav", outside, "/tmp/x.sav", ""})
        EXPECT_FALSE(writer->Open(path, wkIWriteFileStream::Replace)) << path;
    EXPECT_EQ(scratch.Read("outside.sav"), "1234");

    auto reader = Reader();
    EXPECT_FALSE(reader->Open((scratch.Path() / "outside.sav").string()));
    EXPECT_FALSE(reader->Open("Documents/../../outside.sav"));
    // Four bytes of 5 read as the same number in either byte order.
    EXPECT_EQ(Load("replay\\INTRO.rep"), 0x05050505u) << "data files are read where the user folder has none";
    // The save goes to the user folder and from then on hides the data file of the same name.
    Save("Replay/intro.rep", 9);
    EXPECT_EQ(Load("Replay/intro.rep"), 9u) << "the user folder comes first";
}

TEST_F(FileStream, ATransferThatCannotBeWrittenThrows) {
    std::filesystem::create_directories(user);
    // Every write to /dev/full fails as if the disk were full, which makes the error certain
    // without filling a real one.
    ASSERT_EQ(::symlink("/dev/full", (user / "full").c_str()), 0);
    auto stream = Writer();
    ASSERT_TRUE(stream->Open("full", wkIWriteFileStream::Direct));
    // A block of a megabyte is meant to outgrow stream buffering, so that the failure comes in
    // Transfer and not later at the close.
    std::vector<char> block(1 << 20);
    EXPECT_THROW(stream->Transfer(block.data(), static_cast<uint32_t>(block.size())),
                 wkFileException_WriteFailed);

    // A stream that was never opened throws the same exception as one whose write failed.
    auto closed = Writer();
    EXPECT_THROW(closed->Transfer(block.data(), 1), wkFileException_WriteFailed);
}

TEST_F(FileStream, KeepsTheVersionAndTheReportedError) {
    auto stream = Reader();
    stream->SetVersion(1);
    stream->ReportError("Building with specified ID not found in map");
    EXPECT_EQ(stream->GetVersion(), 1u);
    EXPECT_EQ(stream->GetErrorText(), "Building with specified ID not found in map");
}

} // namespace
