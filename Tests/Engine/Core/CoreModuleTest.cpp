/*
 * Loads the engine as a module and works it through its interfaces: files, streams, model
 * instances, the timer and maps. The fixture loads the module before each test and releases it
 * afterwards, so core is valid only in between, and what a test obtains from it must be let go by
 * then. Several tests do part of their work on a second thread, which they join before they end or
 * read its results.
 */
#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIEntity.h"
#include "Engine/Api/wkIGraphicsDevice.h"
#include "Engine/Api/wkIMap.h"
#include "Stockpile/Folders.h"

#include "Tests/Support/LoadedCore.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// The core as the program gets it: the module loaded at run time by its Windows name.
class CoreModule : public testing::Test {
protected:
    void SetUp() override {
        // A failed load stops SetUp here, before the pointer is fetched, and the test body does
        // not run.
        ASSERT_NO_FATAL_FAILURE(engine.Load());
        core = engine.Get();
    }

    void TearDown() override { engine.Release(); }

    Tests::LoadedCore engine;
    wkICore* core = nullptr;
};

TEST_F(CoreModule, ReadsTheDataBesideTheProgram) {
    const wkOwned<wkIFile> file = core->GetFile();
    // The name uses a backslash, its own letter case and no Data folder, and must still reach the
    // file.
    ASSERT_EQ(file->Open("models\\rallyflag.GLB", wkIFile::ModeRead), wkIFile::Opened);
    char magic[4] = {};
    ASSERT_EQ(file->Read(magic, 4), 4u);
    EXPECT_EQ(std::string(magic, 4), "glTF");
    // rfind with position 0 looks only at the start, so a result of 0 means the path begins with
    // that prefix.
    EXPECT_EQ(core->GetFileSystem()->ListFiles("Data/Models/").front().rfind("Data/Models/", 0), 0u);
}

TEST_F(CoreModule, WritesAndReadsSavedGamesInTheUserFolder) {
    // The file is written under its full path with a backslash and read back as
    // "SaveGames/core.sav", so both forms must lead to the same place.
    const std::string path = (Folders::UserFolder() / "SaveGames").string() + "\\core.sav";
    uint32_t magic = 0x47534B57;
    const wkOwned<wkIWriteFileStream> writer = core->CreateWriteFileStream();
    ASSERT_TRUE(writer->Open(path, wkIWriteFileStream::Replace));
    writer->Transfer(&magic, sizeof magic);
    // Closed before the reader opens the file, so the reader meets the finished file.
    ASSERT_TRUE(writer->Close(true));

    const wkOwned<wkIReadFileStream> reader = core->CreateReadFileStream();
    ASSERT_TRUE(reader->Open("SaveGames/core.sav"));
    // Starts different from magic, so a transfer that reads nothing fails the comparison.
    uint32_t read = 0;
    reader->Transfer(&read, sizeof read);
    EXPECT_EQ(read, magic);
}

TEST_F(CoreModule, MakesModelInstancesWithoutAWindow) {
    wkIEntityFactory* factory = core->GetGraphicsDevice()->GetEntityFactory();
    std::thread server([&] {
        const wkOwned<wkIEntity> flag(factory->CreateEntity("RallyFlag.x"));
        // A fatal assertion leaves only this lambda; the thread is still joined.
        ASSERT_TRUE(flag);
        const wkBox box = flag->GetBoundingBox();
        EXPECT_GT(box.max.y - box.min.y, 0.0f);
        EXPECT_EQ(flag->GetMeshName(), "RallyFlag");
    });
    server.join();
}

TEST_F(CoreModule, ATestHoldsTheClock) {
    wkITimer* timer = core->GetTimer();
    timer->Hold();
    const double held = timer->GetTime1();
    timer->Advance(0.5);
    EXPECT_EQ(timer->GetTime1(), held + 0.5);
    EXPECT_EQ(timer->GetTime2(), held + 0.5);
}

TEST_F(CoreModule, AMissingMapGivesNullAndOneRecordThatNamesTheFile) {
    Tests::LogCapture log;
    EXPECT_FALSE(core->LoadMap("nowhere.xml"));
    // The empty filter counts every error, and the next line asks for the file's name; together
    // they show that the one record is about this file.
    EXPECT_EQ(log.Matching(Log::Error, {}).size(), 1u);
    EXPECT_EQ(log.Matching(Log::Error, {"maps/nowhere.xml"}).size(), 1u);
}

TEST_F(CoreModule, TheServersMapOutlivesTheProgramsReset) {
    wkOwned<wkIMap> server;
    // Both threads may load the same map at once. The join below comes before server is read, and
    // the two results must be separate objects.
    std::thread serverThread([&] { server = core->LoadMap("test.xml"); });
    wkOwned<wkIMap> program = core->LoadMap("test.xml");
    serverThread.join();
    ASSERT_TRUE(program);
    ASSERT_TRUE(server);
    EXPECT_NE(program.get(), server.get());

    const size_t entities = server->GetEntities().size();
    program.reset();
    // The program's map is gone and the core reset while the server's map is still held; its
    // entity count, taken beforehand, must not change.
    core->Reset();
    serverThread = std::thread([&] {
        EXPECT_EQ(server->GetEntities().size(), entities);
        EXPECT_GT(server->GetSize().width, 0u);
        // Let go on the thread that used it, and before TearDown releases the engine that made it.
        server.reset();
    });
    serverThread.join();
}

} // namespace
