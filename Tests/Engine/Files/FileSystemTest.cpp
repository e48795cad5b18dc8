/*
 * Checks reading from the data folder: whole files as text, checksums over a list of files,
 * listings of a folder, and reading in pieces through a file object. Paths may come in any case
 * and with either slash, but one that climbs out of the folder is treated like a missing file or
 * refused.
 */
#include "Engine/Files/wkFileSystem.h"

#include "Engine/Api/wkIFile.h"
#include "Engine/Files/wkFile.h"

#include "Tests/Support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class FileSystem : public testing::Test {
protected:
    Tests::ScratchFolder scratch;
    wkFileSystem files{scratch.Path() / "Data"};
};

TEST_F(FileSystem, OpensAFileWholeAsZeroClosedText) {
    scratch.Write("Data/game/common.xml", "<root/>");
    const wkOwned<wkIFileData> data = files.OpenFile("Game\\Common.XML");
    ASSERT_TRUE(data);
    // The size counts the seven characters of the text and not the zero that closes it.
    EXPECT_EQ(data->GetSize(), 7u);
    EXPECT_STREQ(data->GetText(), "<root/>");

    EXPECT_FALSE(files.OpenFile("game/missing.xml"));
    // A folder is not opened as a file. The path below would lead back to a real file, yet it is
    // refused because it climbs.
    EXPECT_FALSE(files.OpenFile("game"));
    EXPECT_FALSE(files.OpenFile("../Data/game/common.xml"));
}

TEST_F(FileSystem, ChecksumsTheBytesWithAMarkForAMissingFile) {
    scratch.Write("Data/maps/test.xml", "hello");
    scratch.Write("Data/maps/test.hm", "");
    // The byte count and bytes of each file, 0xFFFFFFFF for a missing one, as a CRC-32: a fixed value,
    // so that every machine computes it alike.
    EXPECT_EQ(files.Checksum({"maps/test.xml", "maps/test.cm", "maps/test.hm"}), 0x515281f8u);
    // The spelling of a path is not part of the sum, only the content and the order of the files.
    EXPECT_EQ(files.Checksum({"MAPS\\TEST.XML", "maps/test.cm", "Maps/Test.HM"}), 0x515281f8u);

    const uint32_t missing = files.Checksum({"maps/test.cm"});
    // An empty file counts as zero bytes and a missing one as 0xFFFFFFFF, so the two cannot be
    // mistaken for each other.
    EXPECT_NE(missing, files.Checksum({"maps/test.hm"}));
    EXPECT_EQ(missing, files.Checksum({"../maps/test.hm"})) << "a refused path counts as missing";
    EXPECT_NE(files.Checksum({"maps/test.xml", "maps/test.hm"}),
              files.Checksum({"maps/test.hm", "maps/test.xml"}));

    // One letter changes and the length stays at five, so only the bytes can make the difference.
    scratch.Write("Data/maps/test.xml", "hellO");
    EXPECT_NE(files.Checksum({"maps/test.xml", "maps/test.cm", "maps/test.hm"}), 0x515281f8u);
}

TEST_F(FileSystem, ListsTheFilesOfADataFolderByName) {
    scratch.Write("Data/Maps/b.smd", "b");
    scratch.Write("Data/Maps/A.SMD", "a");
    scratch.Write("Data/Maps/c.smd", "c");
    // A folder whose name looks like a file must not be listed.
    std::filesystem::create_directories(scratch.Path() / "Data/Maps/folder.smd");
    scratch.Write("Other/x.smd", "x");

    EXPECT_EQ(files.ListFiles("Data/Maps/"),
              (std::vector<std::string>{"Data/Maps/A.SMD", "Data/Maps/b.smd", "Data/Maps/c.smd"}));
    // The folder comes back as the caller spelled it, with a slash added where it had none, and
    // only the file name is taken from the disk.
    EXPECT_EQ(files.ListFiles("data\\maps").front(), "data\\maps/A.SMD");
    EXPECT_TRUE(files.ListFiles("Other").empty());
    EXPECT_TRUE(files.ListFiles("Data/../Other").empty());
    EXPECT_TRUE(files.ListFiles("Data/Missing/").empty());
}

TEST_F(FileSystem, AFileIsReadPieceByPiece) {
    scratch.Write("Data/Scripts/level.crs", "0123456789");
    wkOwned<wkIFile> file(new wkFile(files.Resolver()));

    ASSERT_EQ(file->Open("scripts\\LEVEL.crs", wkIFile::ModeRead), wkIFile::Opened);
    EXPECT_EQ(file->GetSize(), 10u);
    char buffer[8] = {};
    EXPECT_EQ(file->Read(buffer, 4), 4u);
    EXPECT_EQ(std::string(buffer, 4), "0123");
    // Only six of the ten bytes are left, so the count is short; the next read gives 0 for the
    // end.
    EXPECT_EQ(file->Read(buffer, 8), 6u);
    EXPECT_EQ(std::string(buffer, 6), "456789");
    EXPECT_EQ(file->Read(buffer, 8), 0u);

    EXPECT_EQ(file->Open("scripts/missing.crs", wkIFile::ModeRead), wkIFile::NotFound);
    EXPECT_EQ(file->GetSize(), 0u) << "opening again closes the file before";
    EXPECT_EQ(file->Read(buffer, 8), 0u);
    // A mode that is not supported is refused even though the file exists.
    EXPECT_EQ(file->Open("scripts/level.crs", 2), wkIFile::Refused);
    EXPECT_EQ(file->Open("/etc/passwd", wkIFile::ModeRead), wkIFile::Refused);
}

} // namespace
