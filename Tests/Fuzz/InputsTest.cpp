// Every input kept for a fuzzer, its seeds and the findings that were mended, goes once more through
// the fuzzer's entry function: a fault that comes back shows as a crash or, in the sanitizer build, as
// a report.
#include "FuzzServer.h"
#include "FuzzTargets.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrNetworkPlayer.h"
#include "Stockpile/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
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

std::vector<uint8_t> Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

TEST_P(KeptInputs, RunCleanThroughTheirEntry) {
    const std::vector<fs::path> files = InputsOf(GetParam().name);
    ASSERT_FALSE(files.empty()) << "no inputs kept for " << GetParam().name;
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        const std::vector<uint8_t> bytes = Read(file);
        GetParam().entry(bytes.data(), bytes.size());
    }
}

// A recorded game carries the checksums of the data it was played on, and the program refuses a game
// whose data differs from its own; a saved game holds the map's script as it was. A seed recorded
// before the data changed leaves its fuzzer outside the game. The recorded traffic brings the program
// into its game without an error of the program's, and the saved game loads without a warning of the
// server's.
TEST(RecordedSeeds, BringTheProgramIntoItsGame) {
    struct Check {
        const char* target;
        std::string_view channel;
        int level;
    };
    const Check checks[] = {
        {"server_to_client", "app", Log::Error},
        {"replay", "app", Log::Error},
        {"saved_game", "srv", Log::Warning},
    };
    for (const Check& check : checks) {
        const std::string name = check.target;
        const auto target = std::find_if(std::begin(Fuzz::kTargets), std::end(Fuzz::kTargets),
                                         [&](const Fuzz::Target& t) { return t.name == name; });
        ASSERT_NE(target, std::end(Fuzz::kTargets)) << name;
        for (const fs::path& file : InputsOf(check.target)) {
            if (!file.filename().string().starts_with("seed-"))
                continue;
            std::vector<std::string> errors;
            const int key =
                Log::AddListener([&](std::string_view channel, int level, const std::string& text) {
                    if (channel == check.channel && level >= check.level)
                        errors.push_back(text);
                });
            const std::vector<uint8_t> bytes = Read(file);
            target->entry(bytes.data(), bytes.size());
            Log::RemoveListener(key);
            EXPECT_TRUE(errors.empty()) << name << "/" << file.filename().string() << ": " << errors.front()
                                        << " (record the seeds again: fuzz_seeds Tests/Fuzz/Inputs)";
        }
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
