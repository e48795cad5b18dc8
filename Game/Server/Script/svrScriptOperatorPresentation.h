// The operators through which a mission speaks to its players: hints and help pages, highlight effects,
// pings on the minimap, sounds, camera moves and the camera that follows a unit, rally points, the
// selection, the request that clients report their interface events, and a beep on the machine that
// runs the server. Each sends one packet, to every client or to one player; "set_rally_point" also sets
// the unit's rally point and "request_client_events" is kept by every player.
#pragma once

#include "Game/Common/Net/NetPoint.h"
#include "Game/Server/Script/svrScriptOperator.h"
#include "Game/Server/Script/svrScriptOperatorValues.h"

#include <cstdint>
#include <string>

// PackMessage with a text id of the client's catalogue and the cell it is about ("x; y", else none).
// "toall" 1 every client, 2 the player of player_id, any other value the local unit's owner.
class svrScriptOperatorHint final : public svrScriptOperator {
public:
    svrScriptOperatorHint();
    bool LowLevelInit(const svrScriptValues& values) override;
    bool Execute() override;

private:
    uint32_t messageId = 0;
    int32_t audience = 1;
    bool messageBox = true;
    NetPoint eventCell;
    ScriptOperator::PlayerRef player;
};

class svrScriptOperatorHelp final : public svrScriptOperator {
public:
    svrScriptOperatorHelp();
    bool LowLevelInit(const svrScriptValues& values) override;
    bool Execute() override;

private:
    uint32_t helpId = 0;
    bool toAll = true;
};

// An effect at a world point or on the local unit; the fog parameter is read and has no effect.
class svrScriptOperatorHighlight final : public svrScriptOperator {
public:
    svrScriptOperatorHighlight();
    bool LowLevelInit(const svrScriptValues& values) override;
    bool Execute() override;

private:
    std::string effectName;
    bool atPoint = false;
    float x = 0, y = 0, z = 0;
    bool openFog = false;
    bool toAll = true;
};

// A ping at a cell inside the map, or at the cell of the local (1) or target (2) unit, which the
// operator then keeps for its later runs.
class svrScriptOperatorPingMap final : public svrScriptOperator {
public:
    svrScriptOperatorPingMap();
    bool LowLevelInit(const svrScriptValues& values) override;
    bool Execute() override;

private:
    int32_t unitChoice = 0;
    uint32_t pingId = 1;
    NetPoint point{0, 0};
    ScriptOperator::PlayerRef player{1, false};
};

// The names of the second and third parameters cross, and scripts rely on it: "slotid" only decides
// whether the local unit is left out (any value but 0 leaves it out), "skip_unit" is the sound channel
// sent (-1 none).
class svrScriptOperatorPlaySound final : public svrScriptOperator {
public:
    svrScriptOperatorPlaySound();
    bool LowLevelInit(const svrScriptValues& values) override;
    bool Execute() override;

private:
    std::string soundName;
    bool noUnit = true;
    int32_t slot = 0;
    float x = 0, y = 0, z = 0;
};

// Each value must be one number as it stands; the first that is not ends the reading, and it and the
// later ones stay 0. The time parameter has no effect.
class svrScriptOperatorSetCameraPosition final : public svrScriptOperator {
public:
    svrScriptOperatorSetCameraPosition();
    bool LowLevelInit(const svrScriptValues& values) override;
    bool Execute() override;

private:
    ScriptOperator::PlayerRef player;
    float x = 0, y = 0, z = 0, pitch = 0, yaw = 0, time = 0;
};

// The camera of the unit's owner follows the local (1) or target (2) unit, or stops following.
class svrScriptOperatorCameraRPGMode final : public svrScriptOperator {
public:
    svrScriptOperatorCameraRPGMode();
    bool LowLevelInit(const svrScriptValues& values) override;
    bool Execute() override;

private:
    int32_t unitChoice = 1;
    bool enable = false;
};

// The local unit's rally cell; only its owner hears of it.
class svrScriptOperatorSetRallyPoint final : public svrScriptOperator {
public:
    svrScriptOperatorSetRallyPoint();
    bool LowLevelInit(const svrScriptValues& values) override;
    bool Execute() override;

private:
    NetPoint rallyCell{0, 0};
};

// "which" 0 no unit, 2 the target unit, any other value the local unit.
class svrScriptOperatorSelectUnit final : public svrScriptOperator {
public:
    svrScriptOperatorSelectUnit();
    bool LowLevelInit(const svrScriptValues& values) override;
    bool Execute() override;

private:
    int32_t which = 1;
    bool add = true;
};

class svrScriptOperatorRequestClientEvents final : public svrScriptOperator {
public:
    svrScriptOperatorRequestClientEvents();
    bool LowLevelInit(const svrScriptValues& values) override;
    bool Execute() override;

private:
    bool enable = false;
};

// The machine's alert sound, where the server runs, not on the clients.
class svrScriptOperatorBeep final : public svrScriptOperator {
public:
    bool Execute() override;
};
