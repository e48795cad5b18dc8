/*
 * Ends the game, carries a unit's death from mark to removal, and builds empty events for a saved
 * game to fill. A death has two steps: OnScheduled marks and counts it while the unit still stands
 * in the registry, and Execute removes the unit in a later call and announces it. Each Execute
 * here answers true, so these events run once.
 */
#include "Game/Server/Core/svrScheduledEventKinds.h"

#include "Engine/Api/wkIStream.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Server/Core/svrMessageBuilders.h"
#include "Game/Server/Core/svrScheduledEventChanges.h"
#include "Game/Server/Core/svrScheduledEventList.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrPlayer.h"
#include "Game/Server/Units/kaServerUnit.h"

#include <new>

bool svrScheduledEvent_GameOver::Execute() {
    svrServer* server = CurrentServer();
    if (!server)
        return true;
    kaScaledTimer& statsTimer = server->GetGameStatsTimer();
    statsTimer.Tick();
    statsTimer.SetSpeed(0.0);
    // The result packets of the event pass follow the update's tick; the clients show only what a tick
    // closes, so one more closes them.
    kaNetPacket tick;
    server->SendToAll(BuildPackTick(tick));
    server->SetGameOver();
    return true;
}

bool svrScheduledEvent_KillUnit::OnScheduled() {
    svrServer* server = CurrentServer();
    kaServerUnit* unit = server ? server->GetUnit(unitId) : nullptr;
    if (!unit || unit->IsDying())
        return false;
    // The mark comes before the count, and a second kill event for the same unit is refused above,
    // so its loss is not counted twice.
    unit->SetDying();
    server->NotifyUnitRemoved(false, unitId, false);
    CountKill(*server, *unit);
    return true;
}

void svrScheduledEvent_KillUnit::CountKill(svrServer& server, const kaServerUnit& victim) const {
    // The kill counts whatever the victim was, while the loss below depends on its kind. A killer
    // that is gone by now, or -1, adds nothing.
    if (const kaServerUnit* killer = server.GetUnit(killerId))
        if (svrPlayer* owner = server.FindPlayer(killer->GetOwner()))
            ++owner->GetStatistics().killed;
    svrPlayer* loser = server.FindPlayer(victim.GetOwner());
    if (!loser)
        return;
    if (victim.IsStatic() || victim.IsTurret())
        ++loser->GetStatistics().buildingsLost;
    else if (!victim.IsAngel() && !victim.GetTemplate()->isDemon)
        ++loser->GetStatistics().lostUnits;
}

bool svrScheduledEvent_KillUnit::Execute() {
    svrServer* server = CurrentServer();
    // Looked up again, as the unit may have left the registry since it was marked.
    if (server && server->GetUnit(unitId)) {
        server->RemoveUnit(unitId, false);
        server->NotifyUnitRemoved(true, unitId, flag);
    }
    return true;
}

void svrScheduledEvent_KillUnit::Serialize(wkIStream& stream) {
    stream.Transfer(&unitId, sizeof unitId);
    stream.Transfer(&killerId, sizeof killerId);
    uint8_t stored = flag ? 1 : 0;
    stream.Transfer(&stored, sizeof stored);
    // Any stored value but 0 reads as true; when writing, this gives flag its own value back.
    flag = stored > 0;
}

std::unique_ptr<svrScheduledEvent> CreateScheduledEvent(int32_t type) {
    switch (static_cast<ScheduledEventType>(type)) {
    case ScheduledEventType::GameOver:
        return std::unique_ptr<svrScheduledEvent>(new (std::nothrow) svrScheduledEvent_GameOver());
    case ScheduledEventType::ChangeUnit:
        return std::unique_ptr<svrScheduledEvent>(new (std::nothrow) svrScheduledEvent_ChangeUnit());
    case ScheduledEventType::ChangeCommand:
        return std::unique_ptr<svrScheduledEvent>(new (std::nothrow) svrScheduledEvent_ChangeCommand());
    case ScheduledEventType::KillUnit:
        return std::unique_ptr<svrScheduledEvent>(new (std::nothrow) svrScheduledEvent_KillUnit());
    default:
        // The list takes null as a failed restore, so a new kind of event needs its own case
        // above.
        return nullptr;
    }
}
