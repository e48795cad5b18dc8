// A save that cannot finish: the disk refuses the rest of the file, or the process dies while writing.
// Either way the earlier file of that name stays whole. The file size limit stands in for a full disk,
// and its signal for a process killed in the middle of a save.
#include "SavedGameFixture.h"

#include <sys/resource.h>

#include <csignal>
#include <cstdlib>

namespace Tests {
namespace {

class InterruptedSave : public SavedGameTest {
protected:
    // A game saved once as `name`, then made busier so that the next file is a different one.
    std::vector<uint8_t> SaveThenChange(const std::string& name) {
        client = &Play();
        Place("Soldier", Host(), {40, 94});
        Tick(5);
        RequestSave(*client, name);
        EXPECT_EQ(client->Last(PackSaveFinished).ReadU8(), 0);
        MakeBusy(*client, AddEnemy());
        Tick(10);
        return ReadFile(SavePath(name));
    }

    // Files may grow no further than half the earlier file.
    static void LimitFileSize(size_t bytes) {
        const rlimit limit{bytes, bytes};
        setrlimit(RLIMIT_FSIZE, &limit);
    }

    TestClient* client = nullptr;
};

TEST_F(InterruptedSave, AWriteThatFailsHalfWayLeavesTheEarlierFileWhole) {
    const std::vector<uint8_t> earlier = SaveThenChange("full.sav");
    ASSERT_GT(earlier.size(), 16384u);
    EXPECT_EXIT(
        {
            std::signal(SIGXFSZ, SIG_IGN);
            LimitFileSize(earlier.size() / 2);
            RequestSave(*client, "full.sav");
            kaNetPacket finished = client->Last(PackSaveFinished);
            const uint8_t code = finished.ReadU8();
            const bool told = code == 3 && finished.ReadString() == "Failed to write savegame to file: error "
                                                                    "writing file data.";
            std::_Exit(told ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_EQ(ReadFile(SavePath("full.sav")), earlier);
    Resume("full.sav");
    EXPECT_TRUE(Server().LoadGame("full.sav"));
}

TEST_F(InterruptedSave, AProcessKilledWhileSavingLeavesTheEarlierFileWhole) {
    const std::vector<uint8_t> earlier = SaveThenChange("killed.sav");
    ASSERT_GT(earlier.size(), 16384u);
    EXPECT_EXIT(
        {
            LimitFileSize(earlier.size() / 2);
            RequestSave(*client, "killed.sav");
            std::_Exit(0);
        },
        testing::KilledBySignal(SIGXFSZ), "");
    EXPECT_EQ(ReadFile(SavePath("killed.sav")), earlier);
    Resume("killed.sav");
    EXPECT_TRUE(Server().LoadGame("killed.sav"));
}

} // namespace
} // namespace Tests
