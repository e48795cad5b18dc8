// A change of the game that must not happen in the middle of the code that decides it: a kill, a change
// of a unit's template or owner, a new order, the end of the game. The server asks the event once whether
// it accepts being scheduled, then carries it out after every player of a game update has been updated
// and the tick has gone out; an event whose work is not yet possible stays and is tried again in the next
// update. Events are part of the saved game.
#pragma once

#include <cstdint>

class wkIStream;

// The type numbers of the kinds, as the saved game stores them.
enum class ScheduledEventType : int32_t { ChangeUnit = 1, GameOver = 2, KillUnit = 3, ChangeCommand = 4 };

class svrScheduledEvent {
public:
    svrScheduledEvent() = default;
    virtual ~svrScheduledEvent() = default;
    svrScheduledEvent(const svrScheduledEvent&) = delete;
    svrScheduledEvent& operator=(const svrScheduledEvent&) = delete;

    virtual ScheduledEventType GetType() const = 0;
    // Once, when scheduled; false refuses the event, which is then deleted.
    virtual bool OnScheduled() { return true; }
    // In every update while listed; true when done, and the event is deleted.
    virtual bool Execute() { return true; }
    // The kind's record, both directions.
    virtual void Serialize(wkIStream& /*stream*/) {}
};
