// A saved game is resumed: the server reads it when its first client connects, lets the client in and
// runs the game on.
#include "FuzzServer.h"
#include "FuzzTargets.h"
#include "FuzzWorld.h"

namespace Fuzz {
namespace {

constexpr const char* kName = "fuzz.sav";
constexpr int kTicksAfter = 10;

} // namespace

int SavedGame(const uint8_t* data, size_t size) {
    World::Get().WriteUserFile(std::string("SaveGames/") + kName, data, size);
    ServerGame game(kName, ServerGame::Kind::Resumed);
    if (!game.IsUp() || !game.Reach(Stage::InGame))
        return 0;
    game.Tick(kTicksAfter);
    return 0;
}

} // namespace Fuzz
