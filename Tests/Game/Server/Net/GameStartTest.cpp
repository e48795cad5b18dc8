// The map objects that each network player takes as its level starts. On the test map the good side's
// start gives a colour, three soldiers at random and one at an exact cell; the evil side's the same with
// thugs, which are aggressive.
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrNetworkPlayer.h"
#include "Game/Server/Units/kaServerUnit.h"
#include "Tests/Support/Server/ServerTest.h"

namespace {

using Tests::TestClient;

struct Created {
    uint8_t owner;
    uint32_t unitId;
    NetPoint cell;
};

std::vector<Created> UnitsCreatedFor(const TestClient& client, uint8_t owner) {
    std::vector<Created> found;
    for (const auto& received : client.Of(PackUnitCreate)) {
        kaNetPacket packet = received.Packet();
        const uint8_t player = packet.ReadU8();
        const uint32_t unitId = packet.ReadU32();
        packet.ReadU32();
        const NetPoint cell = packet.ReadPoint();
        if (player == owner)
            found.push_back({player, unitId, cell});
    }
    return found;
}

class GameStart : public Tests::ServerTest {
protected:
    void StartTwoPlayerGame() {
        good = &JoinAsHost("Good");
        evil = &Join("Evil");
        good->StartGameRequest();
        Tick();
    }

    TestClient* good = nullptr;
    TestClient* evil = nullptr;
};

TEST_F(GameStart, EachSideTakesItsOwnStart) {
    StartTwoPlayerGame();
    const auto goodUnits = UnitsCreatedFor(*good, static_cast<uint8_t>(good->GetId()));
    ASSERT_EQ(goodUnits.size(), 4u);
    EXPECT_EQ(goodUnits.back().cell, (NetPoint{30, 64})) << "the exact one comes last";
    for (size_t i = 0; i + 1 < goodUnits.size(); ++i) {
        EXPECT_GE(goodUnits[i].cell.x, 16);
        EXPECT_LE(goodUnits[i].cell.x, 44);
        EXPECT_GE(goodUnits[i].cell.y, 56);
        EXPECT_LE(goodUnits[i].cell.y, 72);
    }
    const auto evilUnits = UnitsCreatedFor(*good, static_cast<uint8_t>(evil->GetId()));
    ASSERT_EQ(evilUnits.size(), 4u);
    EXPECT_EQ(evilUnits.back().cell, (NetPoint{120, 100}));
    for (size_t i = 0; i + 1 < evilUnits.size(); ++i)
        EXPECT_TRUE(Server().GetUnit(static_cast<int32_t>(evilUnits[i].unitId))->IsAggressive());
    EXPECT_FALSE(Server().GetUnit(static_cast<int32_t>(evilUnits.back().unitId))->IsAggressive())
        << "a unit at an exact cell is only placed";
}

TEST_F(GameStart, ColoursGoToEveryPlayer) {
    StartTwoPlayerGame();
    std::vector<std::pair<uint8_t, uint32_t>> colours;
    for (const auto& received : evil->Of(PackPlayerColor)) {
        kaNetPacket packet = received.Packet();
        const uint8_t player = packet.ReadU8();
        colours.emplace_back(player, packet.ReadU32());
    }
    EXPECT_EQ(colours,
              (std::vector<std::pair<uint8_t, uint32_t>>{{static_cast<uint8_t>(good->GetId()), 0x87CEEB},
                                                         {static_cast<uint8_t>(evil->GetId()), 0xB01020}}));
}

TEST_F(GameStart, TheSameSeedPlacesTheSameWay) {
    StartTwoPlayerGame();
    const auto first = UnitsCreatedFor(*good, static_cast<uint8_t>(good->GetId()));
    TearDown();
    SetUp();
    StartTwoPlayerGame();
    const auto second = UnitsCreatedFor(*good, static_cast<uint8_t>(good->GetId()));
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i].cell, second[i].cell);
}

// A map whose objects try every property, played alone on the good side.
class MapObjects : public Tests::ServerTest {
protected:
    MapObjects() {
        options.map = "objects.xml";
        options.localGame = true;
    }

    svrNetworkPlayer& Player(const TestClient& client) const {
        return dynamic_cast<svrNetworkPlayer&>(*Server().FindPlayer(static_cast<uint8_t>(client.GetId())));
    }
};

TEST_F(MapObjects, TheFreeObjectAndTheOwnStartAreTakenAndTheOtherStartIsLeft) {
    TestClient& solo = Join("Solo");
    const uint8_t id = static_cast<uint8_t>(solo.GetId());
    const svrNetworkPlayer& player = Player(solo);

    // "2;257;40": 2, and 257 as 1, the player's own id; 40 lies outside the set.
    EXPECT_EQ(player.GetAllies(), (1u << 2) | (1u << 1));
    kaNetPacket allies = solo.Last(PackObjectiveInfo);
    EXPECT_EQ(allies.ReadU8(), id);
    EXPECT_EQ(allies.ReadU32(), player.GetAllies());

    const auto colours = solo.Of(PackPlayerColor);
    ASSERT_EQ(colours.size(), 1u) << "only the value with its 0x prefix";
    kaNetPacket colour = colours[0].Packet();
    colour.ReadU8();
    EXPECT_EQ(colour.ReadU32(), 65280u);

    UnitCell a, b;
    player.GetWidowZone(a, b);
    EXPECT_EQ(a, (UnitCell{10, 10})) << "from the start, not from the free object's \"one\"";
    EXPECT_EQ(b, (UnitCell{20, 20}));

    ASSERT_EQ(player.GetScrollZones().GetCount(), 1u) << "the zone at x 99 lies off the map";
    const ScrollZone& zone = player.GetScrollZones()[0];
    EXPECT_TRUE(zone.armed);
    EXPECT_EQ(zone.cell, (UnitCell{12, 14}));
    EXPECT_EQ(zone.delay, 5000);
    ASSERT_EQ(zone.templateNames.GetCount(), 1u);
    EXPECT_EQ(zone.templateNames[0], "Scroll_Heal");
}

TEST_F(MapObjects, UnitCountsThatAreNoPositiveIntegerPlaceNothing) {
    TestClient& solo = Join("Solo");
    const auto units = UnitsCreatedFor(solo, static_cast<uint8_t>(solo.GetId()));
    // Only the two "_exact" properties place units: one at its cell, one at random for "12".
    ASSERT_EQ(units.size(), 2u);
    EXPECT_EQ(units[0].cell, (NetPoint{12, 34}));
    EXPECT_GE(units[1].cell.x, 10);
    EXPECT_LE(units[1].cell.x, 20);
    EXPECT_GE(units[1].cell.y, 10);
    EXPECT_LE(units[1].cell.y, 20);
    EXPECT_TRUE(Server().IsZoneUsed(0));
    EXPECT_TRUE(Server().IsZoneUsed(1));
    EXPECT_FALSE(Server().IsZoneUsed(2)) << "the evil start waits for its player";
}

} // namespace
