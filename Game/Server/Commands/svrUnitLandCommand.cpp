#include "Game/Server/Commands/svrUnitLandCommand.h"

#include "Engine/Api/wkIMap.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Net/kaNetPacket.h"
#include "Game/Common/Units/kaStreamSerialize.h"
#include "Game/Server/Core/svrMessageBuilders.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Units/kaServerUnit.h"

bool svrUnitLandCommand::Start() {
    unit->SetState(StateManoeuvring);
    unit->SetLanded(false);
    SendState(false, IsAreaTaken());
    return true;
}

// There is no enter command to queue on a waiting unit, so nobody boards at the end of a landing.
bool svrUnitLandCommand::Update() {
    timeRemaining -= lift ? TickSeconds() * kLiftSpeedUp : TickSeconds();
    if (timeRemaining > 0) {
        if (IsAreaTaken())
            SendState(false, true);
        return false;
    }
    unit->SetLanded(!lift);
    SendState(true, IsAreaTaken());
    unit->SetState(StateIdle);
    return true;
}

bool svrUnitLandCommand::IsAreaTaken() const {
    return Server().GetMap()->IsAreaOccupied(unit->GetTemplate()->footprint, unit->GetCell(), false) !=
           nullptr;
}

void svrUnitLandCommand::SendState(bool done, bool occupied) const {
    kaNetPacket packet;
    Server().SendToAll(BuildPackUnitLand(packet, static_cast<int32_t>(unit->GetId()), lift, done, occupied));
}

void svrUnitLandCommand::Serialize(wkIStream& stream) {
    svrUnitBaseCommand::Serialize(stream);
    kaStream::Serialize(stream, lift);
    kaStream::Serialize(stream, timeRemaining);
    kaStream::Serialize(stream, waitingUnitId);
}
