/*
 * Keeps and runs the pending events: Add lets an event accept before the list takes ownership,
 * Update runs each one until it answers true, and Serialize stores or rebuilds the list.
 */
#include "Game/Server/Core/svrScheduledEventList.h"

#include "Engine/Api/wkIStream.h"

bool svrScheduledEventList::Add(std::unique_ptr<svrScheduledEvent> event) {
    if (!event || !event->OnScheduled())
        return false;
    if (events.PushBack(event.get()) < 0)
        return false;
    // Released only once the array holds the pointer; until then the unique_ptr deletes the event
    // on failure.
    event.release();
    return true;
}

void svrScheduledEventList::Update() {
    // An event may schedule others while it runs, so the count is read anew each pass.
    for (uint32_t i = 0; i < events.GetCount();) {
        if (!events[i]->Execute()) {
            ++i;
            continue;
        }
        delete events[i];
        // i stays as it is: with A, B, C and B finished at 1, C moves to 1 and runs next.
        events.RemoveAt(i);
    }
}

void svrScheduledEventList::Serialize(wkIStream& stream) {
    uint32_t count = events.GetCount();
    stream.Transfer(&count, sizeof count);
    if (stream.IsWriting()) {
        for (svrScheduledEvent* event : events) {
            uint32_t type = static_cast<uint32_t>(event->GetType());
            stream.Transfer(&type, sizeof type);
            event->Serialize(stream);
        }
        return;
    }
    Clear();
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t type = 0;
        stream.Transfer(&type, sizeof type);
        std::unique_ptr<svrScheduledEvent> event = CreateScheduledEvent(static_cast<int32_t>(type));
        // The records carry no length, so one of an unknown type cannot be skipped.
        if (!event) {
            stream.ReportError("Failed to restore scheduled server event.");
            throw wkStreamExceptionReport();
        }
        if (events.PushBack(event.get()) < 0)
            throw wkStreamException();
        // The list owns the event before its record is read, so an exception thrown there does not
        // leak it.
        event.release()->Serialize(stream);
    }
}
