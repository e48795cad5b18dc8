/*
 * Creates servers through the public factory, with the real thread running, and checks which
 * server is current afterwards. Each test works on its own copy of the game data, makes a core
 * from it and passes that core to Create. A successful server ends with Release, which also clears
 * the current server if it is the one released. A failed creation returns null, leaves no current
 * server and puts its reason in the captured log.
 */
#include "Tests/Support/Simulation/SimulationTest.h"

#include "Game/Common/Catalogues/kaUnitTemplateManager.h"
#include "Platform/Sleep.h"

#include <filesystem>

namespace Tests {
namespace {

class ServerCreation : public testing::Test {
protected:
    // Returns a raw pointer that the test must end with Release while the core still exists. The
    // last flag is false for a new game; the resume test passes true.
    svrIServer* Create(wkICore& core, const char* map = "test.xml") {
        return svrServer::Create(&core, nullptr, map, true, false, false);
    }
    LogCapture log;
};

TEST_F(ServerCreation, ServesTheTestMap) {
    DataCopy data;
    auto core = data.MakeCore();
    svrIServer* server = Create(*core);
    ASSERT_NE(server, nullptr);
    EXPECT_EQ(CurrentServer(), server);
    EXPECT_EQ(server->GetMapFileName(), "test.xml");
    server->Release();
    EXPECT_EQ(CurrentServer(), nullptr);
}

TEST_F(ServerCreation, BrokenDataGivesNoServerAndSaysWhy) {
    struct Case {
        const char* name;
        const char* file;
        const char* text; // null removes the file
        const char* message;
    };
    const Case cases[] = {
        {"units not XML", "game/units.xml", "<root><unit", "Failed to initialize Unit Template manager."},
        {"units missing", "game/units.xml", nullptr, "Failed to initialize Unit Template manager."},
        {"abilities missing", "game/unit_abilities.xml", nullptr,
         "Failed to initialize Server Abilities manager."},
        {"influences missing", "game/influence.xml", nullptr,
         "Failed to initialize Influence Template manager."},
        // The last catalogue: the three before it have loaded.
        {"items not XML", "game/items.xml", "<root><item", "Failed to initialize Item Template manager."},
        {"buildings not XML", "game/buildings.xml", "<root>",
         "Failed to open or load XML document: 'game\\buildings.xml'."},
        {"buildings twice", "game/buildings.xml",
         "<root><building mesh='cottage' type='A'/><building mesh='cottage' type='A'/></root>",
         "Duplicated building name found: 'cottage'."},
    };
    // A fresh copy for each case keeps the damage of one from reaching the next.
    for (const Case& broken : cases) {
        SCOPED_TRACE(broken.name);
        DataCopy data;
        if (broken.text)
            data.Write(broken.file, broken.text);
        else
            data.Remove(broken.file);
        auto core = data.MakeCore();
        // Cleared after the core is made, so that the count below covers creation alone.
        log.Clear();
        EXPECT_EQ(Create(*core), nullptr);
        EXPECT_EQ(CurrentServer(), nullptr);
        // Exactly one match: the reason must be logged, and not repeated by the callers on the way
        // out.
        EXPECT_EQ(log.Matching(Log::Error, {broken.message}).size(), 1u);
    }
}

TEST_F(ServerCreation, AMapThatDoesNotLoadOrAMissingBuildingsTableGivesNoServer) {
    DataCopy data;
    auto core = data.MakeCore();
    EXPECT_EQ(Create(*core, "nowhere.xml"), nullptr);
    data.Remove("game/buildings.xml");
    // A second core is made after the file is removed, so this creation starts from the changed
    // data.
    auto again = data.MakeCore();
    EXPECT_EQ(Create(*again), nullptr);
    EXPECT_EQ(CurrentServer(), nullptr);
}

// The saved game is read when its client connects; a server released before that reads nothing.
TEST_F(ServerCreation, AServerToResumeASavedGameWaitsForItsClient) {
    DataCopy data;
    auto core = data.MakeCore();
    svrIServer* server = svrServer::Create(core.get(), nullptr, "quick.sav", true, false, true);
    ASSERT_NE(server, nullptr);
    // Waits until the thread runs, to show that running alone does not start reading the save: the
    // map name is still empty.
    while (!server->IsRunning())
        Platform::Sleep(1);
    EXPECT_EQ(server->GetMapFileName(), "");
    server->Release();
    EXPECT_TRUE(log.Matching(Log::Error, {"savegame"}).empty());
}

TEST_F(ServerCreation, CreatingAndReleasingManyTimesInARowIsClean) {
    DataCopy data;
    auto core = data.MakeCore();
    // Repeating the pair lets the release meet the starting thread at different moments; even
    // rounds also use the server in between.
    for (int round = 0; round < 20; ++round) {
        svrIServer* server = Create(*core);
        ASSERT_NE(server, nullptr);
        // Released at once, while its thread may still be waiting to see itself stored.
        if (round % 2 == 0)
            server->SetGameName("Round");
        server->Release();
    }
    EXPECT_EQ(CurrentServer(), nullptr);
}

TEST_F(ServerCreation, AServerReplacedBeforeItRanIsReleasedAllTheSame) {
    DataCopy data;
    auto core = data.MakeCore();
    svrIServer* older = Create(*core);
    svrIServer* newer = Create(*core);
    ASSERT_NE(older, nullptr);
    ASSERT_NE(newer, nullptr);
    older->Release();
    // Releasing the older server must not clear the current one, which by now is the newer.
    EXPECT_EQ(CurrentServer(), newer);
    newer->Release();
    EXPECT_EQ(CurrentServer(), nullptr);
}

TEST_F(ServerCreation, ItsThreadTicksTheGameAndReportsTheLoopTime) {
    DataCopy data;
    auto core = data.MakeCore();
    // The settings and the loop time are read through the concrete class, hence the cast.
    auto* server = static_cast<svrServer*>(Create(*core));
    ASSERT_NE(server, nullptr);
    // The program sets the game's settings while the thread runs.
    server->SetPassword("secret");
    server->SetMaxPlayers(300);
    // A loop time of 0 counts as not yet measured, so the wait needs both a running thread and one
    // timed loop.
    while (!server->IsRunning() || server->GetLastLoopTime() == 0)
        Platform::Sleep(5);
    EXPECT_EQ(server->GetPassword(), "secret");
    // The limit is kept in one byte: 300 - 256 = 44.
    EXPECT_EQ(server->GetMaxPlayers(), 44);
    server->Release();
}

} // namespace
} // namespace Tests
