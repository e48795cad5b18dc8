// Requests of a client in the game: the orders that move its units, the script's client events, and
// the game speed and pause; and what the other request handlers share.
#include "Game/Server/Commands/svrUnitOrders.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrNetworkPlayer.h"
#include "Game/Server/Script/svrScriptManager.h"
#include "Game/Server/Units/kaServerUnit.h"

kaServerUnit* svrNetworkPlayer::FindOrderedUnit(uint32_t unitId) {
    kaServerUnit* unit = server.GetUnit(static_cast<int32_t>(unitId));
    if (!unit)
        return nullptr;
    CountOrder(*unit);
    return unit->GetOwner() == GetId() ? unit : nullptr;
}

void svrNetworkPlayer::CountOrder(const kaServerUnit& unit) {
    if (svrPlayer* owner = server.FindPlayer(unit.GetOwner()))
        ++owner->GetStatistics().apmAvg;
}

void svrNetworkPlayer::TellAt(MessageId message, const kaServerUnit& unit) {
    Tell(message, {unit.GetCell().x, unit.GetCell().y});
}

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

// The pause holds whether or not every player could be told: a send that failed is the fault of that
// player's connection, which the server drops on its own, not of the one who paused.
bool svrNetworkPlayer::OnPackPauseRequest(kaNetPacket& packet) {
    server.TogglePause(GetId(), packet.ReadU8() != 0);
    return true;
}
