// The packet types of the wire protocol between the program and the server. The number travels as the
// u16 at offset 2 of every frame (kaNetPacket.h); the fields of each type belong to its builder and its
// handler. Numbers are fixed by the protocol: a gap is a number that no side sends.
#pragma once

#include <cstdint>

// The version that both ends send in PackHello; a server refuses any other.
constexpr uint32_t kProtocolVersion = 0x40000001;

enum PacketType : uint16_t {
    PackHello = 0,                  // both ways: protocol version; the server echoes it
    PackDisconnect = 1,             // to client: reason, and the service's text for reason 10
    PackJoinRequest = 2,            // to server: player name, join password
    PackJoinReply = 3,              // to client: refusal, or slot, side, map and checksum
    PackLobbyPlayer = 4,            // both ways: a lobby slot's side, flags and name
    PackStartLevel = 9,             // to client: load the level (saved-game flag)
    PackStartGameRequest = 10,      // to server: the host starts the game
    PackUnitAttach = 11,            // to client: a unit joins without a full record
    PackUnitCreate = 12,            // to client: a unit's full record
    PackUnitMove = 13,              // to client: a unit's path
    PackUnitMoveRequest = 16,       // to server: move order
    PackUnitStop = 18,              // to client: a walk ended at a cell
    PackHighlightPoint = 19,        // to client: an effect at a world point
    PackHighlightUnit = 20,         // to client: an effect on a unit
    PackUnitPatrolRequest = 21,     // to server: patrol order
    PackUnitStopRequest = 22,       // to server: stop order
    PackUnitAttack = 23,            // to client: an attack begins
    PackUnitShot = 24,              // to client: one shot of an attack
    PackUnitBurst = 25,             // to client: an attack ends
    PackUnitAttackRequest = 26,     // to server: attack order
    PackUnitResetPath = 27,         // to client: a unit drops its path
    PackUnitAttribute = 28,         // to client: one attribute of a unit
    PackUnitRemove = 29,            // to client: a unit dies or leaves the game
    PackPlaySound = 30,             // to client: a sound at a point, unit or channel
    PackTick = 31,                  // to client: one server tick is complete
    PackClockSyncReply = 32,        // to client: server time and tick length of a clock round
    PackClockSync = 33,             // to server: client time of a clock round
    PackPing = 34,                  // to client: the player's clock drift
    PackPingReply = 35,             // to server: client time
    PackLevelLoaded = 36,           // both ways: probe from the server, answer from the client
    PackUnitEnterBuilding = 37,     // to client: a unit went into a building
    PackUnitEnterRequest = 38,      // to server: enter order
    PackUnitLeaveRequest = 39,      // to server: leave order
    PackUnitExit = 40,              // to client: a unit came out of a building
    PackUseItemRequest = 41,        // to server: a unit uses one of its items
    PackUnitItemTimer = 42,         // to client: an item's timer
    PackUnitChangeRequest = 43,     // to server: cheat change of a unit
    PackUnitReplace = 44,           // to client: a unit takes another template
    PackUnitUpgradeRequest = 45,    // to server: upgrade order
    PackUnitUpgrade = 46,           // to client: an upgrade queued, started or done
    PackGameStart = 48,             // to client: every player has loaded
    PackSaveGameRequest = 50,       // to server: save with the client's view and groups
    PackLoadGameRequest = 51,       // to server: load a saved game
    PackUnitCancelRequest = 52,     // to server: cancel a production entry
    PackUnitCancel = 53,            // to client: a production entry was cancelled
    PackPlayerStats = 54,           // to client: a player's resources
    PackUnitAttachReplace = 55,     // to client: a unit is attached anew in place of another
    PackAbandonRequest = 56,        // to server: give up a building
    PackUseAbilityRequest = 57,     // to server: use an ability
    PackAbilityEffectStart = 58,    // to client: an ability's effect starts
    PackAbilityEffectStop = 59,     // to client: an ability's effect stops
    PackCameraPosition = 60,        // to client: camera position and angles
    PackSaveStarted = 61,           // to client: the server writes a saved game
    PackSaveFinished = 62,          // to client: result of the save
    PackGameSpeed = 63,             // to client: game speed, pausing player
    PackRepairRequest = 64,         // to server: repair a building
    PackUnitRepair = 65,            // to client: a building is under repair
    PackTrainUnitRequest = 66,      // to server: train a unit in a building
    PackProductionQueue = 67,       // to client: a training entry queued, in progress or done
    PackBuyItemRequest = 68,        // to server: buy an item in a building
    PackUnitItemAdd = 69,           // to client: a unit got an item
    PackChat = 70,                  // both ways: sender, channel, text
    PackInfluenceState = 71,        // to client: an influence on a unit began or ended
    PackMessage = 72,               // to client: a message of the client's catalogue
    PackUnitChanged = 73,           // to client: a unit changed owner
    PackUnitFollowRequest = 74,     // to server: follow order
    PackGameOverText = 75,          // to client: the game is over
    PackFogOfWar = 77,              // to client: the visited areas, run-length coded
    PackPingMap = 78,               // to client: a ping on the minimap
    PackUnitOccupants = 79,         // to client: the units inside a container
    PackObjectiveAdd = 80,          // to client: a new objective
    PackObjectiveSet = 81,          // to client: an objective's state
    PackCameraRpgMode = 82,         // to client: the camera follows a unit
    PackPlayerLeft = 83,            // to client: a player left the lobby or game
    PackItemSlotFilled = 84,        // to client: a player item slot got an item
    PackUseItemAtPointRequest = 85, // to server: use a player item at a cell
    PackItemSlotCleared = 86,       // to client: a player item slot was emptied
    PackRallyPoint = 87,            // to client: a building's rally cell
    PackRallyTarget = 88,           // to client: a building's rally unit
    PackRequestClientEvents = 89,   // to client: which interface events to report
    PackClientEvent = 90,           // to server: an interface event for the scripts
    PackShowHelp = 91,              // to client: open a help page
    PackCheatResources = 92,        // to server: cheat change of a resource
    PackPlayerColor = 93,           // to client: a player's colour
    PackAbilityState = 94,          // to client: an ability's timers
    PackUnitItemRemove = 95,        // to client: a unit lost an item
    PackPlayerTimer = 96,           // to client: a scripted timer or countdown
    PackObjectiveInfo = 97,         // to client: shared vision of allies
    PackGameSpeedRequest = 98,      // to server: change the game speed
    PackPauseRequest = 99,          // to server: pause or resume
    PackUnitLand = 100,             // to client: a unit lands or takes off
    PackUnitAutoAbilities = 101,    // both ways: a unit's automatic abilities on or off
    PackSelectUnit = 102,           // to client: select a unit
    PackGameStatistics = 103,       // to client: end-of-game statistics
    PackUnitRallyRequest = 104,     // to server: set a building's rally point
    PackUnitRecruit = 109,          // to client: a recruiter's count of queued recruits
    PackUnitAggressive = 112,       // both ways: a unit's aggressive stance on or off
    PackControlGroups = 113,        // to client: the saved selection and control groups
    PackSideScores = 114,           // to client: a player's relative and absolute score
    PackActiveHints = 115,          // to server: the hints the player has open
    PackGameClock = 116,            // to client: elapsed game seconds, to keep the timers in step
};
