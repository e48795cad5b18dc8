#include "Game/Server/Commands/svrUnitBaseCommand.h"

#include "Engine/Api/wkIStream.h"
#include "Game/Common/Net/kaNetPacket.h"
#include "Game/Common/Units/kaStreamSerialize.h"
#include "Game/Server/Core/svrMessageBuilders.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrPlayer.h"
#include "Game/Server/Units/kaServerUnit.h"

namespace {

// The states of work in place that a walk interrupts with a stop.
constexpr uint32_t kStopFirstStates[] = {StateAttacking, StateRecruiting, StateHealing, StatePrayingIdle,
                                         StateMounting};

bool StopsFirst(uint32_t state) {
    for (const uint32_t stopping : kStopFirstStates)
        if (state == stopping)
            return true;
    return false;
}

} // namespace

svrUnitBaseCommand::svrUnitBaseCommand(kaServerUnit& unit) : unit(&unit), unitId(unit.GetId()) {}

void svrUnitBaseCommand::Serialize(wkIStream& stream) {
    kaStream::Serialize(stream, unitId);
    if (!stream.IsReading())
        return;
    svrServer* server = CurrentServer();
    unit = server ? server->GetUnit(static_cast<int32_t>(unitId)) : nullptr;
    if (!unit)
        throw wkStreamException();
}

svrServer& svrUnitBaseCommand::Server() const {
    return unit->GetServer();
}

uint32_t svrUnitBaseCommand::Now() const {
    return Server().GetGameTimeMs();
}

float svrUnitBaseCommand::TickSeconds() const {
    return static_cast<float>(Server().GetGameTimer().GetDelta());
}

void svrUnitBaseCommand::TellOwner(MessageId message, NetPoint cell) const {
    if (svrPlayer* owner = Server().FindPlayer(unit->GetOwner()))
        owner->Tell(message, cell);
}

void svrUnitBaseCommand::PrepareMove(bool& pathCleared) const {
    const uint32_t state = unit->GetState();
    if (StopsFirst(state)) {
        unit->StopMoving(1, true);
    } else if (state != StateIdle && !pathCleared) {
        unit->ClearPath();
        pathCleared = true;
    }
}

kaServerUnit* svrUnitBaseCommand::FindUnit(uint32_t id) const {
    return Server().GetUnit(static_cast<int32_t>(id));
}
