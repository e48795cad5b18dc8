// A client's bytes reach the server in the state that the first byte picks, and the game runs on
// under whatever they asked for.
#include "FuzzServer.h"
#include "FuzzTargets.h"

namespace Fuzz {
namespace {

// Enough ticks for walks, fights and production that the bytes started to show their first steps.
constexpr int kTicksAfter = 20;

} // namespace

int ClientToServer(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    const auto stage = static_cast<Stage>(data[0] % kStages);
    // In the game, every other first byte makes it a local game, which saves.
    const bool local = stage == Stage::InGame && data[0] / kStages % 2 == 1;
    ServerGame game("test.xml", local ? ServerGame::Kind::Local : ServerGame::Kind::Multiplayer);
    if (!game.IsUp() || !game.Reach(stage))
        return 0;
    game.SendBytes(data + 1, size - 1);
    game.Tick(kTicksAfter);
    return 0;
}

} // namespace Fuzz
