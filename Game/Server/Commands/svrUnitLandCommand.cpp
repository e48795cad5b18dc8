/*
 * Counts down the time of a landing or lift-off and tells the clients how it stands. Start marks
 * the unit as manoeuvring and not landed, Update runs the clock, and the last tick settles the
 * landed flag, lets a waiting unit board and returns the unit to idle.
 */
#include "Game/Server/Commands/svrUnitLandCommand.h"

#include "Engine/Api/wkIMap.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Net/kaNetPacket.h"
#include "Game/Common/Units/kaStreamSerialize.h"
#include "Game/Server/Commands/svrUnitEnterCommand.h"
#include "Game/Server/Core/svrMessageBuilders.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Units/kaServerUnit.h"

bool svrUnitLandCommand::Start() {
    unit->SetState(StateManoeuvring);
    unit->SetLanded(false);
    SendState(false, IsAreaTaken());
    return true;
}

bool svrUnitLandCommand::Update() {
    // A lift-off uses up its time three times as fast: 3 seconds given to a lift are gone after 1
    // second of ticks.
    timeRemaining -= lift ? TickSeconds() * kLiftSpeedUp : TickSeconds();
    if (timeRemaining > 0) {
        if (IsAreaTaken())
            SendState(false, true);
        return false;
    }
    unit->SetLanded(!lift);
    SendState(true, IsAreaTaken());
    LetWaitingUnitBoard();
    unit->SetState(StateIdle);
    return true;
}

// The unit that asked to board while the aircraft was in the air walks up to it; it boards now.
void svrUnitLandCommand::LetWaitingUnitBoard() const {
    kaServerUnit* waiting = FindUnit(waitingUnitId);
    // A waiting unit that is gone, or has turned to another command since, is left alone.
    if (waiting && waiting->GetCurrentCommandType() == UnitCommandType::EnterTo)
        waiting->QueueCommand(std::make_unique<svrUnitEnterCommand>(
            *waiting, unitId, svrUnitEnterCommand::kNoTemplate, 0.0f, 0.0f));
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
    kaStream::SerializeEach(stream, lift, timeRemaining, waitingUnitId);
}
