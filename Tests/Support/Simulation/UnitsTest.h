// A real server on the test map with two real players, good (1) and evil (2), whose units the test
// places and orders as a client would, and which keep every packet the server sends them. The test
// turns the ticks: each is 100 ms of game time. Both generators start from the same seed every time.
#pragma once

#include "Game/Common/Net/kaNetPacket.h"
#include "Game/Server/Players/svrPlayer.h"
#include "Game/Server/Units/kaServerUnit.h"
#include "Tests/Support/Simulation/SimulationTest.h"

#include <functional>
#include <string>
#include <vector>

namespace Tests {

// A plain player in the game that records what it is sent.
class ListeningPlayer : public svrPlayer {
public:
    ListeningPlayer(svrServer& server, uint8_t id, uint8_t side);

    bool Send(const kaNetPacket& packet) override {
        received.push_back(packet);
        return true;
    }

    // The packets of that type, in order.
    std::vector<kaNetPacket> Of(PacketType type) const;
    std::vector<PacketType> Types() const;
    // The message ids of the PackMessage packets received.
    std::vector<uint32_t> Messages() const;
    void Forget() { received.clear(); }

    std::vector<kaNetPacket> received;
};

class UnitsTest : public SimulationTest {
protected:
    static constexpr double kTickSeconds = 0.1;

    UnitsTest();
    // The same on a copy of the game data in which the good soldier's stats carry `soldierStats` too,
    // such as "<spiritfade value=\"0.5\"/>".
    explicit UnitsTest(const std::string& soldierStats);
    // The same on a copy of the game data whose unit catalogue ends with these "unit" elements too.
    struct MoreTemplates {
        std::string units;
    };
    explicit UnitsTest(const MoreTemplates& more);
    ~UnitsTest() override;

    // A new unit of the template for the player, as the game creates one.
    kaServerUnit& Place(const char* templateName, svrPlayer& owner, UnitCell cell);
    kaServerUnit* Unit(uint32_t id) const { return server->GetUnit(static_cast<int32_t>(id)); }
    void Tick(uint32_t ticks = 1);
    // Ticks until the condition holds; false after `limit` ticks.
    bool TickUntil(const std::function<bool()>& condition, uint32_t limit = 600);

    // The orders as the client sends them, handled for `sender`.
    void Move(svrPlayer& sender, const kaServerUnit& unit, UnitCell cell, bool replace = true);
    void Patrol(svrPlayer& sender, const kaServerUnit& unit, UnitCell cell);
    void Stop(svrPlayer& sender, const kaServerUnit& unit);
    void Follow(svrPlayer& sender, const kaServerUnit& unit, const kaServerUnit& target);

    // The game data that the core reads, when a test tunes it; it outlives the server.
    std::unique_ptr<DataCopy> data;
    ListeningPlayer* good = nullptr;
    ListeningPlayer* evil = nullptr;

private:
    void StartGame();
};

// The bytes of a frame.
std::vector<uint8_t> Bytes(const kaNetPacket& packet);
// The frame as its receiver reads it, positioned after the header.
kaNetPacket AsReceived(const kaNetPacket& sent);

// A listening player in the slot of its id, put into the game as a joining player is.
ListeningPlayer* PutListeningPlayer(svrServer& server, uint8_t id, uint8_t side);

// The text of the shipped unit catalogue with these "unit" elements added at its end.
std::string ShippedUnitsWith(const std::string& units);

} // namespace Tests
