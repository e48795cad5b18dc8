// A server's bytes reach the program's network client from the moment it connected, and its session
// shows what they say.
#include "FuzzClient.h"
#include "FuzzTargets.h"
#include "Game/Client/Net/clClientNet.h"
#include "Tests/Support/Server/TestListener.h"

namespace Fuzz {
namespace {

// The client reads 16 KiB a frame, at most one frame in 5 ms: an input that long is read in the first
// frames, and the rest let the session show it.
constexpr int kFrames = 30;

} // namespace

int ServerToClient(const uint8_t* data, size_t size) {
    Tests::TestListener listener;
    ClientGame game;
    if (!game.Net().ConnectLocal(listener))
        return 0;
    svrIClientConnection* server = listener.Accept();
    if (size > 0)
        server->Send(data, static_cast<int>(size));
    game.Frames(kFrames);
    server->Release();
    return 0;
}

} // namespace Fuzz
