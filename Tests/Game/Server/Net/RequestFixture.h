// A game of two players over the wire, for the requests that a client sends in a running game: the
// host ("Sender") and one more ("Other"), each with its start units. The test places more units and
// takes the map's buildings for either side, and sends requests as the client would.
#pragma once

#include "Engine/Api/wkGeometry.h"
#include "Game/Common/Net/kaNetPacket.h"
#include "Tests/Support/Server/ServerTest.h"

#include <cstdint>
#include <vector>

class kaServerUnit;
class svrPlayer;

namespace Tests {

class RequestFixture : public ServerTest {
protected:
    void SetUp() override;

    // A new unit of that template for the player, as the game creates one.
    kaServerUnit& Place(const char* templateName, svrPlayer& owner, UnitCell cell);
    // The map's building with that mesh (the n-th of them), taken by the player as that template.
    kaServerUnit& TakeBuilding(svrPlayer& owner, const char* templateName, const char* mesh, uint32_t n = 0);
    kaServerUnit* Unit(uint32_t id) const;
    // Puts the unit inside the building or vehicle, as the enter command leaves it.
    static void PutInside(kaServerUnit& unit, kaServerUnit& container);
    // Sends the request and turns one tick.
    void Request(TestClient& client, const kaNetPacket& packet);
    // The message ids of the PackMessage packets that the client received.
    static std::vector<uint32_t> Messages(const TestClient& client);

    TestClient* sender = nullptr;
    TestClient* other = nullptr;
    svrPlayer* senderPlayer = nullptr;
    svrPlayer* otherPlayer = nullptr;
    // The first start unit of each.
    uint32_t ownUnit = 0, foreignUnit = 0;
};

} // namespace Tests
