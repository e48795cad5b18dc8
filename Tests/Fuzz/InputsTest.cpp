// Every input kept for a fuzzer, its seeds and the findings that were mended, goes once more through
// the fuzzer's entry function: a fault that comes back shows as a crash or, in the sanitizer build, as
// a report.
#include "FuzzServer.h"
#include "FuzzTargets.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrNetworkPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

namespace fs = std::filesystem;

class KeptInputs : public testing::TestWithParam<Fuzz::Target> {};

std::vector<fs::path> InputsOf(const char* target) {
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(SC_FUZZ_INPUTS) / target))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

TEST_P(KeptInputs, RunCleanThroughTheirEntry) {
    const std::vector<fs::path> files = InputsOf(GetParam().name);
    ASSERT_FALSE(files.empty()) << "no inputs kept for " << GetParam().name;
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        std::ifstream in(file, std::ios::binary);
        const std::vector<uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
        GetParam().entry(bytes.data(), bytes.size());
    }
}

INSTANTIATE_TEST_SUITE_P(Fuzzers, KeptInputs, testing::ValuesIn(Fuzz::kTargets),
                         [](const testing::TestParamInfo<Fuzz::Target>& info) {
                             return std::string(info.param.name);
                         });

// The client-to-server fuzzer's bytes count only if they come in the state that their first byte names:
// the walk up to it must end there, in a game with a lobby and, in the game, in a local one.
TEST(FuzzServerGame, TheClientReachesEachStateThatItIsWalkedTo) {
    using Kind = Fuzz::ServerGame::Kind;
    struct Walk {
        Kind kind;
        Fuzz::Stage stage;
    };
    std::vector<Walk> walks = {{Kind::Local, Fuzz::Stage::InGame}};
    for (uint8_t stage = 0; stage < Fuzz::kStages; ++stage)
        walks.push_back({Kind::Multiplayer, static_cast<Fuzz::Stage>(stage)});
    for (const Walk& walk : walks) {
        const auto stage = static_cast<uint8_t>(walk.stage);
        SCOPED_TRACE((walk.kind == Kind::Local ? "local, stage " : "multiplayer, stage ") +
                     std::to_string(stage));
        Fuzz::ServerGame game("test.xml", walk.kind);
        ASSERT_TRUE(game.IsUp());
        ASSERT_TRUE(game.Reach(walk.stage));
        const auto* player = dynamic_cast<svrNetworkPlayer*>(game.Server().GetPlayer(1, false));
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(static_cast<uint8_t>(player->GetNetworkState()), stage);
    }
}

} // namespace
