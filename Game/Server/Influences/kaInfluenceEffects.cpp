/*
 * Gives the influence kinds stateless helpers: numbers come from the element, time from the game
 * timer, and results leave through a broadcast, the script manager or a scheduled event. The
 * countdown values stay with the caller.
 */
#include "Game/Server/Influences/kaInfluenceEffects.h"

#include "Game/Common/Net/kaNetPacket.h"
#include "Game/Server/Core/svrScheduledEventKinds.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Script/svrScriptManager.h"
#include "Game/Server/Units/kaServerUnit.h"
#include "Stockpile/Xml.h"

#include <memory>

namespace kaInfluenceEffects {

float Number(const Xml::Element& element, const char* attribute) {
    return static_cast<float>(element.Attr<double>(attribute));
}

float GameStep(const svrServer& server) {
    return static_cast<float>(server.GetGameTimer().GetDelta());
}

Countdown CountDown(float& remaining, float& intervalRemaining, float timeInterval, float step) {
    remaining -= step;
    intervalRemaining -= step;
    if (remaining < 0)
        return Countdown::Over;
    // The interval restarts from its full length and the overshoot is dropped: with an interval of
    // 2, 0.25 left and a step of 0.5, the next one begins at 2, not at 1.75.
    if (intervalRemaining < 0) {
        intervalRemaining = timeInterval;
        return Countdown::IntervalOver;
    }
    return Countdown::Running;
}

void Report(const svrServer& server, const kaServerUnit& unit, UnitAttribute kind, double value) {
    kaNetPacket packet;
    server.SendToAll(BuildPackUnitAttribute(packet, static_cast<int32_t>(unit.GetId()), kind, value));
}

void Kill(kaServerUnit& unit) {
    const auto id = static_cast<int32_t>(unit.GetId());
    g_scriptManager.OnUnitKilled(id, id, unit.IsDying());
    // The event gets the id, not a pointer, and the unit still exists when this returns.
    unit.GetServer().ScheduleEvent(std::make_unique<svrScheduledEvent_KillUnit>(id, -1, false));
}

} // namespace kaInfluenceEffects
