// A player's requests about what its units carry and how they act on their own: items, abilities, the
// automatic use of abilities and the aggressive stance.
#include "Game/Common/Net/kaNetPacket.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrNetworkPlayer.h"
#include "Game/Server/Units/kaServerUnit.h"

bool svrNetworkPlayer::OnPackUnitAutoAbilities(kaNetPacket& packet) {
    kaServerUnit* unit = server.GetUnit(static_cast<int32_t>(packet.ReadU32()));
    const bool on = packet.ReadU8() != 0;
    if (!unit || unit->GetOwner() != GetId())
        return true;
    unit->ChangeAutoAbilities(on);
    CountOrder(*unit);
    return true;
}

bool svrNetworkPlayer::OnPackUnitAggressive(kaNetPacket& packet) {
    kaServerUnit* unit = server.GetUnit(static_cast<int32_t>(packet.ReadU32()));
    const bool on = packet.ReadU8() != 0;
    if (!unit || unit->GetOwner() != GetId())
        return true;
    unit->ChangeAggressive(on);
    CountOrder(*unit);
    return true;
}
