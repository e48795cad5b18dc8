// The map's part of a saved game: what changes while a game runs and is not in the map's files.
//
//     u32  next unit id
//     f64  seconds of the events' clock
//     u32  node count, then per node the u32 branch that it takes next
//     u32  network count, then per network the u32 start node that it tries first
#include "Engine/Api/wkIStream.h"
#include "Engine/World/wkMap.h"

#include <cmath>

namespace {

template <typename T>
void Transfer(wkIStream& stream, T& value) {
    stream.Transfer(&value, sizeof value);
}

[[noreturn]] void Refuse(wkIStream& stream, const std::string& text) {
    stream.ReportError(text);
    throw wkStreamExceptionReport();
}

// A list whose length the map fixes: a saved game of another map is refused.
void TransferTurns(wkIStream& stream, std::vector<uint32_t>& turns, const char* what) {
    uint32_t count = static_cast<uint32_t>(turns.size());
    Transfer(stream, count);
    if (count != turns.size())
        Refuse(stream, std::string("The saved map state has ") + std::to_string(count) + " " + what +
                           ", the map has " + std::to_string(turns.size()));
    for (uint32_t& turn : turns)
        Transfer(stream, turn);
}

} // namespace

void wkMap::Serialize(wkIStream& stream) {
    uint32_t id = nextId;
    Transfer(stream, id);
    double clock = eventClock;
    Transfer(stream, clock);
    if (stream.IsReading()) {
        if (id <= data->entities.size() || id > kLargestUnitId)
            Refuse(stream, "The saved map state gives unit ids that the map's own objects hold");
        if (!std::isfinite(clock) || clock < 0)
            Refuse(stream, "The saved map state has an invalid event clock");
        nextId = std::max(nextId, id);
        eventClock = clock;
    }
    TransferTurns(stream, nodeTurns, "road nodes");
    TransferTurns(stream, startTurns, "road networks");
}
