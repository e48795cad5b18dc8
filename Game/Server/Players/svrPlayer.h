// One participant of a game on the server: its side, its units, its score and the hooks through which
// the server's tick and game flow reach it. The kinds (network player, population spawner, map-scripted
// side) derive from it; the server keeps them in its 33 slots, the slot index being the player id.
//
// The units listed here also stand in the server's registry, which owns them.
#pragma once

#include "Engine/Api/wkGeometry.h"
#include "Game/Server/Core/svrMessageBuilders.h"

#include <cstdint>
#include <map>
#include <string>

class kaNetPacket;
class kaServerUnit;
class svrServer;

class svrPlayer {
public:
    // The start position of a player that has none.
    static constexpr int32_t kNoZone = -1;

    svrPlayer(svrServer& server, uint8_t id, uint8_t side);
    virtual ~svrPlayer() = default;
    svrPlayer(const svrPlayer&) = delete;
    svrPlayer& operator=(const svrPlayer&) = delete;

    // 0 plain, 1 network, 2 population spawner, 3 map-scripted side.
    virtual uint32_t GetPlayerType() const { return 0; }
    // Announces the player's units to the clients as the level starts.
    virtual void OnGameStart() = 0;
    virtual void EnterGame() {}
    // Once per server tick while connected; `dt` in game seconds.
    virtual void Update(float dt) = 0;
    // Only network players send; the others accept and drop the packet.
    virtual bool Send(const kaNetPacket& /*packet*/) { return true; }
    virtual void OnUnitRemoved(int32_t unitId);
    virtual void AddUnit(kaServerUnit* unit);
    virtual uint32_t GetClockDrift() const { return 0; }
    virtual bool HasRequestedStart() const { return true; }
    virtual bool IsLoaded() const { return true; }
    virtual int32_t GetScoreAbs() const { return scoreAbs; }
    // The own absolute score minus that of the other side's first network player.
    virtual int32_t GetScore() const;
    virtual void SetScoreAbs(int32_t value) { scoreAbs = value; }
    // Adds to the absolute score of the side's network players and tells every client.
    virtual bool AddScore(int32_t points);
    virtual bool IsConnected() const { return true; }
    virtual void AddAlly(uint8_t /*playerId*/) {}
    virtual void SetRequestedClientEvents(int32_t /*mask*/) {}
    virtual void OnGameStarted() {}
    virtual void AddObjective(bool /*resendAll*/, bool /*primary*/, uint32_t /*id*/, uint32_t /*infoId*/,
                              uint8_t /*done*/) {}
    virtual void SetObjectiveState(uint32_t /*id*/, uint8_t /*state*/, uint32_t /*info*/) {}
    // Seconds.
    virtual void SetClientCountdown(int32_t /*seconds*/) {}
    // Whether the player is in the game's player list: only a network player can still be in its
    // handshake, short of an accepted join.
    virtual bool HasJoined() const { return true; }
    // Ends the player's connection for that reason; a player without one has nothing to end.
    virtual void Disconnect(DisconnectReason /*reason*/) {}
    virtual int32_t GetNativeZone() const { return nativeZone; }
    virtual void SetNativeZone(int32_t zone) { nativeZone = zone; }

    uint8_t GetId() const { return id; }
    uint8_t GetSide() const { return side; }
    const std::string& GetName() const { return name; }
    kaServerUnit* FindUnit(int32_t unitId) const;
    const std::map<int32_t, kaServerUnit*>& GetUnits() const { return units; }

protected:
    svrServer& server;
    uint8_t id;
    uint8_t side;
    std::string name;
    int32_t nativeZone = kNoZone;
    std::map<int32_t, kaServerUnit*> units;
    // Set when a unit comes or goes, so that a walk over the units starts again.
    bool unitsChanged = false;
    int32_t scoreAbs = 0;
};

// PackSideScores: a player's relative and absolute score.
kaNetPacket& BuildPackSideScores(kaNetPacket& packet, uint32_t playerId, int32_t score, int32_t scoreAbs);
