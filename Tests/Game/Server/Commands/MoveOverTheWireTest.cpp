// Orders as the program sends them, over a real connection, to a real server.
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Units/kaServerUnit.h"
#include "Tests/Support/Server/ServerTest.h"

namespace {

using Tests::TestClient;

constexpr uint32_t kLoopback = 0x0100007f;
// North of the test map's walled yard: a unit at its top wall must walk along it before it can turn.
constexpr UnitCell kAlongTheWall = {137, 5};
constexpr UnitCell kPastTheWall = {141, 6};
constexpr UnitCell kInsideTheYard = {135, 11};

class MoveOverTheWire : public Tests::ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        good = &Join("Good", std::nullopt, kLoopback);
        evil = &Join("Evil");
        good->StartGameRequest();
        Tick();
        StartGame();
        soldier = FirstUnitOf(*good);
        ASSERT_NE(soldier, nullptr);
        soldier->SetCellPoint(kAlongTheWall);
        good->Forget();
        evil->Forget();
    }

    kaServerUnit* FirstUnitOf(const TestClient& client) {
        for (const auto& received : client.Of(PackUnitCreate)) {
            kaNetPacket packet = received.Packet();
            if (packet.ReadU8() == client.GetId())
                return Server().GetUnit(static_cast<int32_t>(packet.ReadU32()));
        }
        return nullptr;
    }

    static void MoveRequest(TestClient& client, const kaServerUnit& unit, UnitCell cell) {
        kaNetPacket packet;
        packet.Begin(PackUnitMoveRequest);
        packet.WriteU32(unit.GetId());
        packet.WriteU8(1); // replace the queue
        packet.WriteU8(0);
        packet.WritePoint({cell.x, cell.y});
        packet.WriteU8(0); // no attack on the way
        packet.WriteU16(1);
        client.Send(packet);
    }

    TestClient* good = nullptr;
    TestClient* evil = nullptr;
    kaServerUnit* soldier = nullptr;
};

TEST_F(MoveOverTheWire, AWalkAlongTheWallIsSentAsAStopThenItsStepsAndEndsAtTheGoal) {
    MoveRequest(*good, *soldier, kPastTheWall);
    Tick();
    for (const TestClient* client : {good, evil}) {
        const std::vector<PacketType> types = client->Types();
        ASSERT_GE(types.size(), 4u);
        // On the game's first tick, before the orders, the map's script asks for the keys of its drill and
        // aims each camera at its start.
        EXPECT_EQ(types[0], PackRequestClientEvents);
        EXPECT_EQ(types[1], PackCameraPosition);
        EXPECT_EQ(types[2], PackUnitStop);
        ASSERT_EQ(types[3], PackUnitMove);
        const std::vector<uint8_t>& move = client->Received()[3].frame;
        ASSERT_EQ(move.size(), 22u);
        EXPECT_EQ(std::vector<uint8_t>(move.end() - 2, move.end()), (std::vector<uint8_t>{0x92, 0x40}));
    }
    for (int i = 0; i < 100 && soldier->IsMoving(); ++i)
        Tick();
    EXPECT_EQ(soldier->GetCell(), kPastTheWall);
    kaNetPacket stop = good->Last(PackUnitStop);
    EXPECT_EQ(stop.ReadU32(), soldier->GetId());
    EXPECT_EQ(stop.ReadPoint(), (NetPoint{kPastTheWall.x, kPastTheWall.y}));
}

TEST_F(MoveOverTheWire, TheSameOrderFromAnotherPlayerMovesNothing) {
    MoveRequest(*evil, *soldier, kPastTheWall);
    Tick(30);
    EXPECT_EQ(soldier->GetCell(), kAlongTheWall);
    EXPECT_EQ(good->Count(PackUnitMove), 0u);
    EXPECT_EQ(good->Count(PackUnitStop), 0u);
    EXPECT_TRUE(evil->IsConnected());
}

TEST_F(MoveOverTheWire, AWalledInGoalGivesMessage49) {
    MoveRequest(*good, *soldier, kInsideTheYard);
    Tick();
    EXPECT_EQ(good->Last(PackMessage).ReadU32(), 49u);
    EXPECT_EQ(evil->Count(PackMessage), 0u);
    EXPECT_EQ(soldier->GetCell(), kAlongTheWall);
}

} // namespace
