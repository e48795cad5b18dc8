// A real server on the shipped test map whose ticks the test turns, on the engine's clock held by hand,
// with players and units that stand in for the kinds and record what reaches them.
#pragma once

#include "Engine/Core/wkCore.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrPlayer.h"
#include "Game/Server/Units/kaServerUnit.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace Tests {

// A player that keeps every packet sent to it.
class RecordingPlayer : public svrPlayer {
public:
    RecordingPlayer(svrServer& server, uint8_t id, uint8_t side, uint32_t type = 0)
        : svrPlayer(server, id, side), type(type) {}

    uint32_t GetPlayerType() const override { return type; }
    void OnGameStart() override { ++gameStarts; }
    void Update(float dt) override { updates.push_back(dt); }
    bool Send(const kaNetPacket& packet) override {
        received.push_back(packet);
        return true;
    }
    bool IsConnected() const override { return connected; }
    bool IsLoaded() const override { return loaded; }
    bool HasJoined() const override { return joined; }
    void Disconnect(DisconnectReason reason) override { disconnects.push_back(reason); }
    void AddAlly(uint8_t playerId) override { allies.push_back(playerId); }

    // The types of the packets received, in order.
    std::vector<PacketType> Types() const;
    uint32_t Count(PacketType type) const;

    uint32_t type;
    bool connected = true;
    bool loaded = true;
    bool joined = true;
    int gameStarts = 0;
    std::vector<float> updates;
    std::vector<kaNetPacket> received;
    std::vector<DisconnectReason> disconnects;
    std::vector<uint8_t> allies;
};

// A unit that records what the registry tells it.
class RecordingUnit : public kaServerUnit {
public:
    RecordingUnit(svrServer& server, const kaUnitTemplate* unitTemplate, uint8_t owner, UnitCell cell);

    ServerUnitClass GetUnitClass() const override { return unitClass; }
    void OnUnitRemoved(int32_t unitId, bool) override { removedUnits.push_back(unitId); }
    bool FleeFrom(kaServerUnit* danger) override {
        fledFrom.push_back(static_cast<int32_t>(danger->GetId()));
        return true;
    }
    void OnUnitReplaced(int32_t unitId) override { replacedUnits.push_back(unitId); }
    void ClearCommands() override { ++commandsCleared; }
    bool IsMoving() const override { return false; }

    std::vector<int32_t> removedUnits;
    std::vector<int32_t> replacedUnits;
    std::vector<int32_t> fledFrom;
    int commandsCleared = 0;
    ServerUnitClass unitClass = ServerUnitClass::Controllable;
};

// A copy of the shipped game data and maps in which a test may change a file.
class DataCopy {
public:
    DataCopy();
    void Write(const std::string& name, const std::string& text) { folder.Write(name, text); }
    void Remove(const std::string& name);
    std::unique_ptr<wkCore> MakeCore() const;

private:
    ScratchFolder folder;
};

class SimulationTest : public testing::Test {
protected:
    static constexpr const char* kTestMap = "test.xml";

    SimulationTest();
    ~SimulationTest() override;

    // A server ticked by the test; null when creation failed.
    svrServer* MakeServer(const char* map = kTestMap, bool localGame = true);
    // Puts a recording player into the slot of its id.
    RecordingPlayer& AddPlayer(uint8_t id, uint8_t side, uint32_t type = 0);
    // A unit of the template, registered with the server and its owner.
    RecordingUnit& AddUnit(const char* templateName, uint8_t owner, UnitCell cell);

    wkCore& Core() { return *core; }
    svrServer& Server() { return *server; }
    void Advance(double seconds) { core->GetTimer()->Advance(seconds); }

    LogCapture log;
    std::unique_ptr<wkCore> core;
    svrServer* server = nullptr;
};

} // namespace Tests
