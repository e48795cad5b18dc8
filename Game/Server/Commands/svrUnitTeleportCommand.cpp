/*
 * Moves the unit in a single step from a teleport of its own player to a cell at a fixed offset
 * from it. Everything happens in Start, which looks the teleport up by id, checks its owner, sets
 * the new cell and then tells all clients. Only the teleport's id is state of its own, so that is
 * all Serialize adds to the base.
 */
#include "Game/Server/Commands/svrUnitTeleportCommand.h"

#include "Engine/Api/wkIMap.h"
#include "Game/Common/Net/kaNetPacket.h"
#include "Game/Common/Units/kaStreamSerialize.h"
#include "Game/Server/Core/svrMessageBuilders.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrPlayer.h"
#include "Game/Server/Units/kaServerUnit.h"

#include <algorithm>

bool svrUnitTeleportCommand::Start() {
    kaServerUnit* teleport = FindUnit(targetId);
    if (!teleport)
        return true;
    if (teleport->GetOwner() != unit->GetOwner()) {
        if (teleport->IsStatic() || teleport->IsVehicle())
            TellOwner(MessageId::ForeignTeleport);
        return true;
    }
    // A teleport near the far edge would put the unit off the map.
    const wkMapSize size = Server().GetMap()->GetSize();
    const UnitCell from = teleport->GetCell();
    // On a map 256 cells wide, a teleport at x 250 gives 260, which is cut to 255.
    const UnitCell to = {static_cast<int16_t>(std::clamp<int32_t>(from.x + kExitOffset, 0,
                                                                  static_cast<int32_t>(size.width) - 1)),
                         static_cast<int16_t>(std::clamp<int32_t>(from.y + kExitOffset, 0,
                                                                  static_cast<int32_t>(size.height) - 1))};
    unit->SetCellPoint(to);
    kaNetPacket packet;
    Server().SendToAll(BuildPackUnitExit(packet, static_cast<int32_t>(unit->GetId()), {to.x, to.y}, -1));
    return true;
}

void svrUnitTeleportCommand::Serialize(wkIStream& stream) {
    svrUnitBaseCommand::Serialize(stream);
    kaStream::Serialize(stream, targetId);
}
