// A building's life through its owners' requests, over the wire: bought by a builder, upgraded,
// training, and abandoned back to the town.
#include "RequestFixture.h"

#include "Engine/Api/wkIMap.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Catalogues/kaUnitTemplateManager.h"
#include "Game/Server/Commands/svrUnitStopCommand.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrPlayer.h"
#include "Game/Server/Units/kaServerUnit.h"

#include <functional>
#include <memory>

namespace {

using Tests::TestClient;

constexpr uint32_t kNone = 0xFFFFFFFFu;
// The station of the block at (38, 102): cells 46..54 x 110..117, with open ground east of it.
constexpr const char* kStationMesh = "watch_house";
constexpr UnitCell kBesideTheStation{58, 113};
constexpr UnitCell kRallyCell{64, 124};

class BuildingLife : public Tests::RequestFixture {
protected:
    // The town's player, who holds the neutral buildings.
    svrPlayer& Town() {
        if (svrPlayer* town = Server().FindPlayerBySide(SideNeutral))
            return *town;
        EXPECT_TRUE(Server().PutPlayer(std::make_unique<svrPlayer>(Server(), 0, SideNeutral)));
        return *Server().FindPlayerBySide(SideNeutral);
    }

    float PriceOf(const char* name) const {
        return Server().GetUnitTemplates()->FindByName(name, false)->trainPrice;
    }

    kaNetPacket Upgrade(uint32_t unit, uint32_t index) const {
        kaNetPacket packet;
        packet.Begin(PackUnitUpgradeRequest);
        packet.WriteU32(unit);
        packet.WriteU32(index);
        packet.WriteU8(static_cast<uint8_t>(sender->GetId()));
        return packet;
    }

    static kaNetPacket Abandon(uint32_t building) {
        kaNetPacket packet;
        packet.Begin(PackAbandonRequest);
        packet.WriteU32(building);
        packet.WriteU8(1);
        return packet;
    }

    static kaNetPacket Train(uint32_t building, uint32_t index) {
        kaNetPacket packet;
        packet.Begin(PackTrainUnitRequest);
        packet.WriteU32(building);
        packet.WriteU32(index);
        return packet;
    }

    static kaNetPacket Rally(uint32_t building, UnitCell cell) {
        kaNetPacket packet;
        packet.Begin(PackUnitRallyRequest);
        packet.WriteU32(building);
        packet.WriteU32(kNone);
        packet.WritePoint({cell.x, cell.y});
        return packet;
    }

    bool TickUntil(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit && !done(); ++i)
            Tick();
        return done();
    }

    // The unit of that template with the highest id.
    static const kaServerUnit* NewestOf(const svrPlayer& player, const char* name) {
        const kaServerUnit* newest = nullptr;
        for (const auto& [id, unit] : player.GetUnits())
            if (unit->GetTemplate()->name == name)
                newest = unit;
        return newest;
    }
};

TEST_F(BuildingLife, ABuilderBuysANeutralBuildingThatUpgradesTrainsAndIsAbandoned) {
    kaServerUnit* station = &TakeBuilding(Town(), "NeutralStation", kStationMesh);
    const uint32_t id = station->GetId();
    const float health = station->GetHealth();
    kaServerUnit& builder = Place("Builder", *senderPlayer, kBesideTheStation);
    const uint32_t builderId = builder.GetId();

    senderPlayer->SetMoney(PriceOf("Station") - 1);
    Request(*sender, Upgrade(id, 0));
    EXPECT_EQ(Messages(*sender), (std::vector<uint32_t>{50}));
    EXPECT_EQ(Unit(id)->GetOwner(), 0);
    EXPECT_EQ(builder.GetCommandCount(), 0u) << "nobody was sent";

    const float money = 10000;
    senderPlayer->SetMoney(money);
    sender->Forget();
    Request(*sender, Upgrade(id, 0));
    EXPECT_EQ(Messages(*sender), (std::vector<uint32_t>{82})) << "the builder is on its way";
    ASSERT_TRUE(TickUntil([&] { return Unit(id)->GetOwner() == senderPlayer->GetId(); }));
    station = Unit(id);
    EXPECT_EQ(station->GetTemplate()->name, "Station");
    EXPECT_FLOAT_EQ(senderPlayer->GetMoney(), money - PriceOf("Station"));
    EXPECT_FLOAT_EQ(station->GetHealth(), health);

    ASSERT_TRUE(TickUntil([&] { return !Unit(id)->IsWorking(); }));
    Request(*sender, Upgrade(id, 0));
    ASSERT_TRUE(TickUntil([&] { return Unit(id)->GetTemplate()->name == std::string("Barracks"); }));
    EXPECT_FLOAT_EQ(senderPlayer->GetMoney(), money - PriceOf("Station") - PriceOf("Barracks"));

    Request(*sender, Rally(id, kRallyCell));
    Request(*sender, Train(id, 0));
    ASSERT_TRUE(TickUntil([&] {
        const kaServerUnit* soldier = NewestOf(*senderPlayer, "Soldier");
        return soldier && soldier->GetId() > builderId && soldier->GetCell() == kRallyCell;
    })) << "the trained soldier runs to the rally point";

    const float worth = Unit(id)->GetWorth();
    const float before = senderPlayer->GetMoney();
    Request(*sender, Abandon(id));
    station = Unit(id);
    ASSERT_NE(station, nullptr) << "the same id";
    EXPECT_EQ(station->GetOwner(), 0);
    EXPECT_EQ(station->GetTemplate()->name, "NeutralStation");
    EXPECT_FLOAT_EQ(senderPlayer->GetMoney(), before + worth / 2);
    ASSERT_NE(Unit(builderId), nullptr);
    EXPECT_TRUE(Unit(builderId)->IsOnMap()) << "everybody inside left";
    EXPECT_EQ(senderPlayer->GetStatistics().buildingsLost, 1u);
}

TEST_F(BuildingLife, AnUpgradeNeedsABuilderOfTheBuildingsDegreeInside) {
    kaServerUnit& barracks = TakeBuilding(*senderPlayer, "Barracks", kStationMesh);
    kaServerUnit& apprentice = Place("Builder", *senderPlayer, kBesideTheStation);
    PutInside(apprentice, barracks);
    const kaServerUnit& called = Place("Builder", *senderPlayer, {60, 116});
    const float money = senderPlayer->GetMoney();

    Request(*sender, Upgrade(barracks.GetId(), 0));
    EXPECT_EQ(Messages(*sender), (std::vector<uint32_t>{66, 82}));
    EXPECT_EQ(called.GetCurrentCommandType(), UnitCommandType::EnterTo) << "the nearest free builder comes";
    EXPECT_TRUE(barracks.GetProduction().IsEmpty());
    EXPECT_FLOAT_EQ(senderPlayer->GetMoney(), money) << "paid when the builder arrives";

    kaServerUnit& architect = Place("Architect", *senderPlayer, {60, 118});
    PutInside(architect, barracks);
    sender->Forget();
    Request(*sender, Upgrade(barracks.GetId(), 0));
    EXPECT_TRUE(Messages(*sender).empty());
    ASSERT_EQ(barracks.GetProduction().GetCount(), 1u);
    EXPECT_EQ(barracks.GetProduction()[0].id, static_cast<int32_t>(barracks.GetId()));
    EXPECT_FLOAT_EQ(senderPlayer->GetMoney(), money - PriceOf("Academy"));
    ASSERT_FALSE(other->Of(PackUnitUpgrade).empty()) << "everyone hears of it";
    EXPECT_EQ(other->Of(PackUnitUpgrade)[0].Packet().ReadU32(), 0u) << "queued, then started";
}

TEST_F(BuildingLife, SomeBuildingsMayNotBeAbandoned) {
    const kaServerUnit& church = TakeBuilding(*senderPlayer, "Church", "lantern_hall");
    const kaServerUnit& home = TakeBuilding(*senderPlayer, "Home", "townhouse");
    // The housing in use counts the player's units: more than one, and then more than four.
    senderPlayer->SetMaxCap(1);
    Request(*sender, Abandon(church.GetId()));
    Request(*sender, Abandon(home.GetId()));
    senderPlayer->SetMaxCap(senderPlayer->GetCap() + 1);
    Request(*sender, Abandon(home.GetId()));
    EXPECT_EQ(Messages(*sender), (std::vector<uint32_t>{10, 8, 9}))
        << "marked so, a residence whose housing is all taken, and one whose housing is still needed";
    EXPECT_EQ(Unit(church.GetId())->GetOwner(), senderPlayer->GetId());
    EXPECT_EQ(Unit(home.GetId())->GetOwner(), senderPlayer->GetId());
}

// The building's other work gives way to letting everybody out, before the building changes hands.
TEST_F(BuildingLife, AnAbandonedBuildingLetsItsOccupantsOutWhateverItWasDoing) {
    Town();
    kaServerUnit& station = TakeBuilding(*senderPlayer, "Station", kStationMesh);
    kaServerUnit& builder = Place("Builder", *senderPlayer, kBesideTheStation);
    PutInside(builder, station);
    station.QueueCommand(std::make_unique<svrUnitStopCommand>(station));
    ASSERT_TRUE(station.IsCommandRunning());
    const uint32_t id = station.GetId(); // the town's building takes the id
    Request(*sender, Abandon(id));
    EXPECT_EQ(Unit(id)->GetOwner(), 0);
    EXPECT_TRUE(builder.IsOnMap());
    EXPECT_EQ(builder.GetContainerId(), kaBaseUnit::kNoId);
}

// With no free cell around it, its occupant stays inside, and the building stays the player's, unpaid,
// rather than go with someone still in it.
TEST_F(BuildingLife, ABuildingWhoseOccupantFindsNoRoomOutsideIsNotAbandonedYet) {
    Town();
    kaServerUnit& station = TakeBuilding(*senderPlayer, "Station", kStationMesh);
    const uint32_t id = station.GetId();
    kaServerUnit& builder = Place("Builder", *senderPlayer, kBesideTheStation);
    PutInside(builder, station);
    const wkIMap& map = *Server().GetMap();
    for (int16_t y = 100; y <= 128; ++y)
        for (int16_t x = 34; x <= 66; ++x)
            if (!map.IsCellBlocked(x, y))
                Place("Soldier", *senderPlayer, {x, y});
    const float money = senderPlayer->GetMoney();
    Request(*sender, Abandon(id));
    EXPECT_EQ(Unit(id)->GetOwner(), senderPlayer->GetId());
    EXPECT_EQ(Unit(id)->GetTemplate()->name, "Station");
    EXPECT_FLOAT_EQ(senderPlayer->GetMoney(), money);
    EXPECT_EQ(builder.GetContainerId(), id);
    EXPECT_EQ(senderPlayer->GetStatistics().buildingsLost, 0u);
}

} // namespace
