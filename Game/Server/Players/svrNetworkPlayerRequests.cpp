// Requests of a client in the game: the orders that move its units, the script's client events, and
// the game speed and pause.
#include "Game/Server/Commands/svrUnitOrders.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrNetworkPlayer.h"
#include "Game/Server/Script/svrScriptManager.h"

bool svrNetworkPlayer::OnPackUnitMoveRequest(kaNetPacket& packet) {
    return svrUnitOrders::Move(server, *this, packet);
}

bool svrNetworkPlayer::OnPackUnitPatrolRequest(kaNetPacket& packet) {
    return svrUnitOrders::Patrol(server, *this, packet);
}

bool svrNetworkPlayer::OnPackUnitStopRequest(kaNetPacket& packet) {
    return svrUnitOrders::Stop(server, *this, packet);
}

bool svrNetworkPlayer::OnPackUnitFollowRequest(kaNetPacket& packet) {
    return svrUnitOrders::Follow(server, *this, packet);
}

bool svrNetworkPlayer::OnPackClientEvent(kaNetPacket& packet) {
    const uint8_t code = packet.ReadU8();
    const auto unitId = static_cast<int32_t>(packet.ReadU32()); // -1: the current local unit
    g_scriptManager.OnClientEvent(code, unitId);
    return true;
}

bool svrNetworkPlayer::OnPackGameSpeedRequest(kaNetPacket& packet) {
    return server.SetGameSpeed(packet.ReadFloat());
}

bool svrNetworkPlayer::OnPackPauseRequest(kaNetPacket& packet) {
    return server.TogglePause(GetId(), packet.ReadU8() != 0);
}
