// The server's pending scheduled events, in scheduling order; owns them.
#pragma once

#include "Game/Common/Util/kaArray.h"
#include "Game/Server/Core/svrScheduledEvent.h"

#include <cstdint>
#include <memory>

class svrScheduledEventList {
public:
    svrScheduledEventList() = default;
    ~svrScheduledEventList() { Clear(); }
    svrScheduledEventList(const svrScheduledEventList&) = delete;
    svrScheduledEventList& operator=(const svrScheduledEventList&) = delete;

    // Asks the event whether it accepts, then keeps it. False, and the event is gone, when it refused or
    // memory ran out.
    bool Add(std::unique_ptr<svrScheduledEvent> event);
    // Executes every event from the first; a finished one is deleted at once and the next moves into its
    // place. Events scheduled during the walk are reached in the same walk.
    void Update();
    // u32 count, then each event's u32 type and record. Reading replaces the whole list; restored events
    // are not asked whether they accept.
    void Serialize(wkIStream& stream);
    void Clear() { events.DeleteAll(); }

    uint32_t GetCount() const { return events.GetCount(); }
    const svrScheduledEvent& operator[](uint32_t index) const { return *events[index]; }

private:
    kaArray<svrScheduledEvent*> events;
};

// An empty event of that type for a saved game to fill; null for an unknown type or without memory.
std::unique_ptr<svrScheduledEvent> CreateScheduledEvent(int32_t type);
