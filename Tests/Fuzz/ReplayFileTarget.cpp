// A replay file is played by the program's network client into its session, to its end.
#include "FuzzClient.h"
#include "FuzzTargets.h"
#include "FuzzWorld.h"
#include "Game/Client/Net/clClientNet.h"

namespace Fuzz {
namespace {

constexpr int kFrames = 2000;

} // namespace

int ReplayFile(const uint8_t* data, size_t size) {
    World::Get().WriteUserFile("Replay/fuzz.rep", data, size);
    ClientGame game;
    if (game.Net().OpenReplay("Replay\\fuzz.rep"))
        game.Frames(kFrames);
    return 0;
}

} // namespace Fuzz
