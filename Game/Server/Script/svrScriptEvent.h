// The game events that drive the mission scripts. The id is the index of the event's flag: the manager
// dispatches an event only when some loaded condition waits for it.
#pragma once

#include <cstdint>

enum svrScriptEvent : int32_t {
    ScriptEventNone = 0,
    ScriptEventTick = 1,
    ScriptEventUnitAttacked = 2,
    ScriptEventUnitKilled = 3,
    ScriptEventUnitFinished = 4,
    ScriptEventUnitSeen = 5,
    ScriptEventUnitWalked = 6,
    ScriptEventUnitRecruited = 7,
    ScriptEventUnitChanged = 8,
    ScriptEventAbilityUsed = 9,
    ScriptEventEnterBuilding = 10,
    ScriptEventLeaveBuilding = 11,
    ScriptEventItemUsed = 12,
    ScriptEventClientEvent = 13,
    ScriptEventScrollUsed = 14,
    ScriptEventUnitSpawned = 15,
};

// Flags 0 to 15; flag 0 is never set by a condition.
inline constexpr uint32_t kScriptEventFlags = 16;
