#include "Game/Server/Players/svrPlayer.h"

#include "Game/Common/Net/kaNetPacket.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Units/kaServerUnit.h"

svrPlayer::svrPlayer(svrServer& server, uint8_t id, uint8_t side) : server(server), id(id), side(side) {}

void svrPlayer::OnUnitRemoved(int32_t unitId) {
    unitsChanged = true;
    units.erase(unitId);
}

void svrPlayer::AddUnit(kaServerUnit* unit) {
    if (!unit)
        return;
    unitsChanged = true;
    units[static_cast<int32_t>(unit->GetId())] = unit;
}

kaServerUnit* svrPlayer::FindUnit(int32_t unitId) const {
    const auto found = units.find(unitId);
    return found == units.end() ? nullptr : found->second;
}

int32_t svrPlayer::GetScore() const {
    return server.GetScoreAgainst(scoreAbs, side);
}

bool svrPlayer::AddScore(int32_t points) {
    server.SetSideScoreAbs(GetScoreAbs() + points, side);
    kaNetPacket packet;
    return server.SendToAll(BuildPackSideScores(packet, id, GetScore(), GetScoreAbs()));
}

kaNetPacket& BuildPackSideScores(kaNetPacket& packet, uint32_t playerId, int32_t score, int32_t scoreAbs) {
    packet.Begin(PackSideScores);
    packet.WriteU8(static_cast<uint8_t>(playerId & 0xFF));
    packet.WriteU32(static_cast<uint32_t>(score));
    packet.WriteU32(static_cast<uint32_t>(scoreAbs));
    return packet;
}
