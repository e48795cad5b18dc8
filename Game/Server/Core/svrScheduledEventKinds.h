// The kinds of scheduled event that the server core carries out itself: the end of the game and the death
// of a unit.
#pragma once

#include "Game/Server/Core/svrScheduledEvent.h"

#include <cstdint>

class kaServerUnit;
class svrServer;

// Ends the game once the update that decided it has gone out.
class svrScheduledEvent_GameOver final : public svrScheduledEvent {
public:
    ScheduledEventType GetType() const override { return ScheduledEventType::GameOver; }
    bool Execute() override;
};

// A unit dies: it is marked at once, and removed from the game in the next pass over the events.
class svrScheduledEvent_KillUnit final : public svrScheduledEvent {
public:
    svrScheduledEvent_KillUnit() = default;
    // `killerId` -1 for none; `flag` goes to the clients with the removal.
    svrScheduledEvent_KillUnit(int32_t unitId, int32_t killerId, bool flag)
        : unitId(unitId), killerId(killerId), flag(flag) {}

    ScheduledEventType GetType() const override { return ScheduledEventType::KillUnit; }
    // Refuses a unit that is gone or already dying, so that a unit dies once.
    bool OnScheduled() override;
    bool Execute() override;
    void Serialize(wkIStream& stream) override;

    int32_t GetUnitId() const { return unitId; }
    int32_t GetKillerId() const { return killerId; }

private:
    // The killer's side counts a kill, the victim's a loss; angels and demons are not counted.
    void CountKill(svrServer& server, const kaServerUnit& victim) const;

    int32_t unitId = -1;
    int32_t killerId = -1;
    bool flag = false;
};
