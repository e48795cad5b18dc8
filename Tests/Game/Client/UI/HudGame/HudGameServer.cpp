/*
 * Reaches the client under test from the server's side, either by queueing a command on a server
 * unit or by sending one player a packet. The ids and the slot must name a unit and a player that
 * exist.
 */
#include "HudGameServer.h"

#include "Game/Common/Net/PacketType.h"
#include "Game/Common/Net/kaNetPacket.h"
#include "Game/Server/Commands/svrUnitShootCommand.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrPlayer.h"
#include "Game/Server/Units/kaServerUnit.h"

#include <cstdlib>
#include <memory>

namespace Tests {

void OrderShot(svrServer& server, uint32_t attackerId, uint32_t targetId) {
    kaServerUnit& attacker = *server.GetUnit(static_cast<int32_t>(attackerId));
    attacker.QueueCommand(std::make_unique<svrUnitShootCommand>(attacker, targetId, true));
}

void SendSideScore(svrServer& server, uint8_t slot, int32_t balance) {
    kaNetPacket packet;
    // The sign tells who leads and the points go without it: -20 is sent with 20.
    server.FindPlayer(slot)->Send(BuildPackSideScores(packet, slot, balance, std::abs(balance)));
}

void StartTimeLimit(svrPlayer& player, int32_t seconds) {
    // The time limit is the program's timer 1.
    constexpr uint32_t kTimeLimitTimer = 1;
    kaNetPacket packet;
    // The fields are read back by position, so their order and widths must stay.
    packet.Begin(PackPlayerTimer);
    packet.WriteU8(static_cast<uint8_t>(player.GetId()));
    packet.WriteU32(static_cast<uint32_t>(seconds));
    packet.WriteU32(0);
    packet.WriteU32(kTimeLimitTimer);
    player.Send(packet);
}

} // namespace Tests
