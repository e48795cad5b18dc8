// Saved games that cannot be resumed: the loader's client is refused with PackDisconnect reason 11 and
// the log says why; names and requests that may not write a file write none.
#include "Game/Server/Players/svrAIPlayer.h"
#include "SavedGameFixture.h"
#include "Tests/Support/ResidentMemory.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace Tests {
namespace {

constexpr uint8_t kSaveGameFailed = 11;

class RefusedSaves : public SavedGameTest {
protected:
    // A small game saved under `name`; its bytes.
    std::vector<uint8_t> SaveSmallGame(const std::string& name,
                                       const std::optional<std::string>& password = {}) {
        Server().PutPlayer(std::make_unique<svrAIPlayer>(Server(), 0, true));
        TestClient& anna = JoinAsHost("Anna", password);
        StartGame();
        Place("Soldier", Host(), {40, 94});
        Tick(5);
        RequestSave(anna, name);
        EXPECT_EQ(anna.Last(PackSaveFinished).ReadU8(), 0);
        return ReadFile(SavePath(name));
    }

    // Resumes the bytes as `name`; true when the loader's client was refused for a failed load.
    bool IsRefused(const std::string& name, const std::vector<uint8_t>& bytes) {
        WriteFile(SavePath(name), bytes);
        Resume(name);
        TestClient& client = ConnectLoader();
        Tick();
        return client.DisconnectReasons() == std::vector<uint8_t>{kSaveGameFailed} && !client.IsConnected() &&
               Server().HasLoadFailed() &&
               !log.Matching(Log::Error, {"Failed to load savegame: '" + name + "'."}).empty();
    }

    // The address space may grow by `extra` bytes beyond what the process holds now.
    static void LimitAddressSpace(size_t extra) {
        size_t pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        const rlim_t bound = pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + extra;
        const rlimit limit{bound, bound};
        setrlimit(RLIMIT_AS, &limit);
    }

    // The file with another map file name.
    static std::vector<uint8_t> WithMapFile(const std::vector<uint8_t>& bytes, const std::string& mapFile) {
        uint32_t length = 0;
        std::memcpy(&length, bytes.data() + 8, 4);
        const auto size = static_cast<uint32_t>(mapFile.size());
        std::vector<uint8_t> changed(12 + size);
        std::memcpy(changed.data(), bytes.data(), 8);
        std::memcpy(changed.data() + 8, &size, 4);
        std::memcpy(changed.data() + 12, mapFile.data(), size);
        changed.insert(changed.end(), bytes.begin() + 12 + length, bytes.end());
        return changed;
    }
};

TEST_F(RefusedSaves, AFileCutAnywhereIsRefused) {
    const std::vector<uint8_t> bytes = SaveSmallGame("whole.sav");
    ASSERT_GT(bytes.size(), 1000u);
    // The header, the first fields byte by byte, then points spread over the whole body.
    std::vector<size_t> cuts = {0, 3, 4, 7, 8, 9, 11, 12, 20, 30, 40};
    for (size_t cut = 50; cut < bytes.size(); cut += bytes.size() / 37)
        cuts.push_back(cut);
    cuts.push_back(bytes.size() - 1);
    for (size_t cut : cuts) {
        SCOPED_TRACE(cut);
        log.Clear();
        EXPECT_TRUE(IsRefused("cut.sav", {bytes.begin(), bytes.begin() + static_cast<long>(cut)}));
        EXPECT_FALSE(log.Matching(Log::Error, {"Failed to read savegame from file '", "cut.sav"}).empty());
    }
    // The whole file loads.
    log.Clear();
    EXPECT_FALSE(IsRefused("whole.sav", bytes));
}

TEST_F(RefusedSaves, AnotherVersionOrMagicIsRefusedWithItsReason) {
    const std::vector<uint8_t> bytes = SaveSmallGame("header.sav");
    std::vector<uint8_t> version2 = bytes;
    version2[4] = 2;
    EXPECT_TRUE(IsRefused("version.sav", version2));
    EXPECT_FALSE(
        log.Matching(Log::Error, {"version.sav': Unsupported file version '2', must be in range from 1 to 1"})
            .empty());
    std::vector<uint8_t> magic = bytes;
    magic[0] = 'X';
    EXPECT_TRUE(IsRefused("magic.sav", magic));
    EXPECT_FALSE(log.Matching(Log::Error, {"magic.sav': Magic number in header invalid."}).empty());
}

// A map file name that is rooted, names a drive or has a ".." part, with either slash, is not even
// offered to the map loader: it is refused as a missing map is.
TEST_F(RefusedSaves, AMissingOrUnsafeMapIsRefusedAsAMapThatDoesNotLoad) {
    const std::vector<uint8_t> bytes = SaveSmallGame("map.sav");
    for (const std::string mapFile :
         {"maps/missing.xml", "../Data/maps/test.xml", "maps\\..\\..\\test.xml", "/tmp/test.xml",
          "\\maps\\test.xml", "C:maps/test.xml", "maps/..", "maps/../test.xml"}) {
        SCOPED_TRACE(mapFile);
        EXPECT_EQ(svrServer::IsSafeMapFileName(mapFile), mapFile == "maps/missing.xml");
        log.Clear();
        EXPECT_TRUE(IsRefused("map.sav", WithMapFile(bytes, mapFile)));
        EXPECT_FALSE(log.Matching(Log::Error, {"Failed to load map file '" + mapFile + "'"}).empty());
    }
    for (const char* plain : {"test.xml", "maps/..test.xml", "a..b/test.xml"})
        EXPECT_TRUE(svrServer::IsSafeMapFileName(plain)) << plain;
    log.Clear();
    EXPECT_FALSE(IsRefused("map.sav", WithMapFile(bytes, "test.xml")));
}

// A damaged player count could stall every loop over the players of a join.
TEST_F(RefusedSaves, APlayerCountAboveTheSlotsIsRefused) {
    const std::vector<uint8_t> bytes = SaveSmallGame("count.sav");
    uint32_t length = 0;
    std::memcpy(&length, bytes.data() + 8, 4);
    // Map file name, the empty password, then the count.
    const size_t countAt = 12 + length + 4;
    for (uint32_t count : {34u, 0xFFFFFFFFu}) {
        std::vector<uint8_t> changed = bytes;
        std::memcpy(changed.data() + countAt, &count, 4);
        EXPECT_TRUE(IsRefused("count.sav", changed)) << count;
    }
}

// A damaged fog record that claims a grid of a thousand million cells grows its cells until memory runs
// out; a bound on the address space makes that happen early. The load fails with its log record like any
// other read error instead of ending the process.
TEST_F(RefusedSaves, RunningOutOfMemoryFailsTheLoad) {
    // A limit on the address space cannot show what the reader does then under the address sanitizer.
    if (kAddressSanitizer)
        GTEST_SKIP() << "the sanitizer's allocator ends the process when it runs out of memory";
    const std::vector<uint8_t> bytes = SaveSmallGame("memory.sav");
    const FOWVisitedAreas& fog = Host().GetVisitedAreas();
    const uint32_t saved[3] = {fog.GetRowLength(), fog.GetRowCount(), fog.GetRowLength() * fog.GetRowCount()};
    ASSERT_GT(saved[2], 0u);
    const auto at = std::search(bytes.begin(), bytes.end(), reinterpret_cast<const uint8_t*>(saved),
                                reinterpret_cast<const uint8_t*>(saved) + sizeof saved);
    ASSERT_NE(at, bytes.end()) << "the host's fog record";
    constexpr uint32_t kSide = 0x8000;
    const uint32_t huge[3] = {kSide, kSide, kSide * kSide};
    std::vector<uint8_t> damaged(bytes.begin(), at);
    damaged.insert(damaged.end(), reinterpret_cast<const uint8_t*>(huge),
                   reinterpret_cast<const uint8_t*>(huge) + sizeof huge);
    // Runs of 255 cells for far more than the bound allows.
    for (uint32_t run = 0; run < 4000000; ++run)
        damaged.insert(damaged.end(), {uint8_t{1}, uint8_t{255}});
    WriteFile(SavePath("memory.sav"), damaged);
    Resume("memory.sav");
    EXPECT_EXIT(
        {
            LimitAddressSpace(size_t{256} << 20);
            const bool loaded = Server().LoadGame("memory.sav");
            const bool logged =
                !log.Matching(Log::Error, {"memory.sav': Cannot allocate enough memory"}).empty();
            std::_Exit(!loaded && logged ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(RefusedSaves, ThePasswordIsNeverStoredAndAResumedGameHasNone) {
    Server().SetPassword("secret");
    const std::vector<uint8_t> bytes = SaveSmallGame("password.sav", "secret");
    uint32_t length = 0;
    std::memcpy(&length, bytes.data() + 8, 4);
    uint32_t passwordLength = 1;
    std::memcpy(&passwordLength, bytes.data() + 12 + length, 4);
    EXPECT_EQ(passwordLength, 0u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()).find("secret"), std::string::npos);
    Resume("password.sav");
    ConnectLoader();
    EXPECT_FALSE(Server().HasLoadFailed());
    EXPECT_EQ(Server().GetPassword(), "");
}

TEST_F(RefusedSaves, AnInvalidNameWritesNoFile) {
    TestClient& anna = Play();
    for (const std::string name : {"", "a/b.sav", "..\\up.sav", "c:x.sav", "what?.sav", "\"q\".sav"}) {
        SCOPED_TRACE(name);
        RequestSave(anna, name);
        kaNetPacket finished = anna.Last(PackSaveFinished);
        EXPECT_EQ(finished.ReadU8(), 2);
        EXPECT_EQ(finished.ReadString(), "Invalid savegame file name specified.");
    }
    for (const char* written : {"a/b.sav", "b.sav", "up.sav", "x.sav", "c:x.sav"})
        EXPECT_FALSE(std::filesystem::exists(SavePath(written))) << written;
    RequestSave(anna, "..plain name.sav");
    EXPECT_EQ(anna.Last(PackSaveFinished).ReadU8(), 0);
    EXPECT_TRUE(std::filesystem::is_regular_file(SavePath("..plain name.sav")));
}

// Only the host's own single-player program asks for saves: in a network game a peer's request would
// create or overwrite files in the host's save folder.
class NetworkGameSaves : public SavedGameTest {
protected:
    NetworkGameSaves() { options.localGame = false; }
};

TEST_F(NetworkGameSaves, APeersSaveRequestIsIgnored) {
    TestClient& host = JoinAsHost("Anna");
    TestClient& peer = Join("Ben");
    PlayFromLobby(host);
    ASSERT_TRUE(Server().IsGameRunning());
    RequestSave(peer, "peer.sav");
    EXPECT_EQ(peer.Count(PackSaveStarted), 0u);
    EXPECT_EQ(host.Count(PackSaveStarted), 0u);
    EXPECT_TRUE(peer.IsConnected());
    EXPECT_FALSE(std::filesystem::exists(SavePath("peer.sav")));
}

// A saved game is taken up only by a server made to resume it, and only from its first connection: a
// load request in a running game neither halts the game nor hands the next connection the game.
TEST_F(NetworkGameSaves, ALoadRequestInARunningGameChangesNothing) {
    TestClient& host = JoinAsHost("Anna");
    TestClient& peer = Join("Ben");
    PlayFromLobby(host);
    ASSERT_TRUE(Server().IsGameRunning());
    kaNetPacket request;
    request.Begin(PackLoadGameRequest);
    request.WriteString("quick.sav");
    peer.Send(request);
    Tick();
    host.Forget();
    const uint32_t before = Server().GetGameTimeMs();
    TestClient& late = Connect();
    Tick(5);
    EXPECT_EQ(host.Count(PackTick), 5u);
    EXPECT_GT(Server().GetGameTimeMs(), before);
    EXPECT_EQ(late.DisconnectReasons(), std::vector<uint8_t>{2});
    EXPECT_TRUE(peer.IsConnected());
    EXPECT_TRUE(log.Matching(Log::Error, {"savegame"}).empty());
}

} // namespace
} // namespace Tests
