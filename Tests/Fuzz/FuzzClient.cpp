/*
 * Pairs a network client with a fresh session on the shared application object and steps both on
 * the held clock.
 */
#include "FuzzClient.h"

#include "FuzzWorld.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/Net/clClientNet.h"
#include "Game/Client/Session/clClientHandler.h"

namespace Fuzz {
namespace {

constexpr double kFrameSeconds = 0.01;

} // namespace

ClientGame::ClientGame() {
    World& world = World::Get();
    world.NewSession();
    net = std::make_unique<clClientNet>(*world.Application().GetClientHandler(), world.Core());
}

// Defined here because unique_ptr needs the complete clClientNet to delete it.
ClientGame::~ClientGame() = default;

void ClientGame::Frames(int count) {
    World& world = World::Get();
    clClientHandler& session = *world.Application().GetClientHandler();
    for (int frame = 0; frame < count; ++frame) {
        // Tested before each frame, so the clock stops moving once the connection has ended.
        if (!net->GetConnection() || !net->GetConnection()->IsConnected())
            return;
        world.Advance(kFrameSeconds);
        net->Update();
        session.Update();
    }
}

} // namespace Fuzz
