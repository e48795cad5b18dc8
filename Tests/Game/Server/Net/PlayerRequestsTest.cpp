// A player's requests about its buildings, its units and its resources, over the wire: the rally point,
// training and cancelling production, repairs, and what a game with cheats hands out.
#include "RequestFixture.h"

#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Catalogues/kaUnitTemplateManager.h"
#include "Game/Server/Abilities/svrUnitBaseAbility.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrPlayer.h"
#include "Game/Server/Units/kaServerUnit.h"
#include "Stockpile/CfgVar.h"

namespace {

using Tests::TestClient;

// The program's setting, which the server looks up by name.
Cfg::Var<bool> g_cheats_enabled("g_cheats_enabled", false, "Cheats");

// As a rally target this means that no unit is aimed at, so the cell decides; in an answer it
// means that there is no rally point.
constexpr uint32_t kNone = 0xFFFFFFFFu;

kaNetPacket RallyRequest(uint32_t building, uint32_t target, NetPoint cell) {
    kaNetPacket packet;
    packet.Begin(PackUnitRallyRequest);
    packet.WriteU32(building);
    packet.WriteU32(target);
    packet.WritePoint(cell);
    return packet;
}

kaNetPacket CheatRequest(uint32_t kind, bool increase) {
    kaNetPacket packet;
    packet.Begin(PackCheatResources);
    packet.WriteU32(kind);
    packet.WriteU8(increase ? 1 : 0);
    return packet;
}

class PlayerRequests : public Tests::RequestFixture {
protected:
    void TearDown() override {
        // The setting outlives the single test, so it is switched off again here; otherwise a
        // later test that expects no cheats would depend on the order of the run.
        g_cheats_enabled.Set(false);
        RequestFixture::TearDown();
    }
};

TEST_F(PlayerRequests, TheRallyPointIsACellOnTheMapOrAUnit) {
    kaServerUnit& house = TakeBuilding(*senderPlayer, "NeutralBuilding", "townhouse");
    const uint32_t id = house.GetId();
    struct Case {
        uint32_t target;
        NetPoint cell;
        PacketType answer;
        uint32_t value; // the target, or the cell packed x then y
    };
    // The rows cover a cell off the map, a cell that clears the rally point, and a unit. In the
    // last one a valid cell is sent as well, and the unit wins.
    const Case cases[] = {
        {kNone, {500, 20}, PackRallyPoint, 191u | 20u << 16}, // held within the map
        {kNone, {-1, 30}, PackRallyTarget, kNone},            // a coordinate of -1: no rally point
        {ownUnit, {40, 40}, PackRallyTarget, ownUnit},
    };
    for (const Case& c : cases) {
        sender->Forget();
        Request(*sender, RallyRequest(id, c.target, c.cell));
        ASSERT_EQ(sender->Count(c.answer), 1u) << c.target;
        kaNetPacket answer = sender->Last(c.answer);
        EXPECT_EQ(answer.ReadU32(), id);
        if (c.answer == PackRallyPoint) {
            const NetPoint rally = answer.ReadPoint();
            // Packed as in the table, x is in the low 16 bits and y above them: the request for
            // (500, 20) is answered with (191, 20), which gives 1310911.
            EXPECT_EQ(static_cast<uint32_t>(rally.x) | static_cast<uint32_t>(rally.y) << 16, c.value);
        } else {
            EXPECT_EQ(answer.ReadU32(), c.value);
        }
        EXPECT_EQ(other->Count(c.answer), 0u) << "the owner's alone";
    }
    sender->Forget();
    // A building aimed at itself gets neither kind of answer.
    Request(*sender, RallyRequest(id, id, {40, 40}));
    EXPECT_EQ(sender->Count(PackRallyTarget) + sender->Count(PackRallyPoint), 0u) << "not to itself";
}

TEST_F(PlayerRequests, ACancelledEntryIsRefundedAndEveryoneHearsOfIt) {
    kaServerUnit& house = TakeBuilding(*senderPlayer, "NeutralBuilding", "townhouse");
    // The entry is put into the queue directly, with 250 as its price and no training request, so
    // that the refund can be checked against a known sum.
    const int32_t entry =
        house.QueueProduction(Unit(ownUnit)->GetTemplate()->id, 60, 250, -1, kaBaseUnit::kNoCell);
    // Read after the entry was queued, so the difference below is the refund alone.
    const float money = senderPlayer->GetMoney();
    kaNetPacket packet;
    packet.Begin(PackUnitCancelRequest);
    packet.WriteU32(house.GetId());
    packet.WriteU32(static_cast<uint32_t>(entry));
    packet.WriteU8(0);
    Request(*sender, packet);
    EXPECT_TRUE(house.GetProduction().IsEmpty());
    EXPECT_FLOAT_EQ(senderPlayer->GetMoney(), money + 250);
    for (TestClient* client : {sender, other}) {
        kaNetPacket cancel = client->Last(PackUnitCancel);
        EXPECT_EQ(cancel.ReadU32(), house.GetId());
        EXPECT_EQ(cancel.ReadU32(), static_cast<uint32_t>(entry));
    }
}

TEST_F(PlayerRequests, CheatedResourcesComeOnlyWithCheatsAndNeverGoBelowZero) {
    // Starting values that the decreases would overshoot: two steps of money take 1500 to exactly
    // 0, and one step of the cap takes 5 to 0.
    senderPlayer->SetMoney(1500);
    senderPlayer->SetMaxCap(5);
    Request(*sender, CheatRequest(0, true));
    EXPECT_FLOAT_EQ(senderPlayer->GetMoney(), 1500) << "no cheats";

    g_cheats_enabled.Set(true);
    Request(*sender, CheatRequest(0, false));
    Request(*sender, CheatRequest(0, false));
    EXPECT_FLOAT_EQ(senderPlayer->GetMoney(), 0);
    Request(*sender, CheatRequest(3, false));
    EXPECT_EQ(senderPlayer->GetMaxCap(), 0);
    // The step is 10: the decrease before it would have led from 5 to -5 but was held at 0, so the
    // increase ends at 10 and not at 5.
    Request(*sender, CheatRequest(3, true));
    EXPECT_EQ(senderPlayer->GetMaxCap(), 10);
    kaServerUnit& soldier = *Unit(ownUnit);
    const float spirit = soldier.GetSpirit();
    other->Forget();
    Request(*sender, CheatRequest(2, true));
    // The step for spirit is 5, held at 100, and it reaches a unit that the player owns.
    EXPECT_FLOAT_EQ(soldier.GetSpirit(), std::min(spirit + 5, 100.0f));
    EXPECT_GE(other->Count(PackUnitAttribute), 1u) << "every client hears of the spirit";
}

TEST_F(PlayerRequests, TrainingTakesThePriceWhenThePlayerHasItAll) {
    kaServerUnit& barracks = TakeBuilding(*senderPlayer, "Barracks", "counting_house");
    const float price = Server().GetUnitTemplates()->FindByName("Soldier", false)->trainPrice;
    // Exactly the price, so the first order leaves nothing and the second, identical one has to be
    // refused.
    senderPlayer->SetMoney(price);
    kaNetPacket train;
    train.Begin(PackTrainUnitRequest);
    train.WriteU32(barracks.GetId());
    train.WriteU32(0);
    Request(*sender, train);
    EXPECT_FLOAT_EQ(senderPlayer->GetMoney(), 0);
    ASSERT_EQ(barracks.GetProduction().GetCount(), 1u);
    for (TestClient* client : {sender, other}) {
        ASSERT_FALSE(client->Of(PackProductionQueue).empty());
        // The first queue packet is taken, not the last, because the entry also starts within this
        // tick.
        kaNetPacket queued = client->Of(PackProductionQueue)[0].Packet();
        EXPECT_EQ(queued.ReadU32(), 0u) << "queued, then started in the same tick";
        EXPECT_EQ(queued.ReadU32(), barracks.GetId());
    }
    Request(*sender, train);
    // The refusal is a message with id 50 to the player who asked, and the queue keeps its single
    // entry.
    EXPECT_EQ(Messages(*sender), (std::vector<uint32_t>{50}));
    EXPECT_EQ(barracks.GetProduction().GetCount(), 1u);
}

// The messenger angel of the player's first slot, on a free cell and then beside a taken one, where it
// starts its only ability since it has no second.
TEST_F(PlayerRequests, AnItemsUnitIsPlacedAtTheCellOrBelowAndLeftOfIt) {
    auto place = [](uint32_t slot, NetPoint cell) {
        kaNetPacket packet;
        packet.Begin(PackUseItemAtPointRequest);
        packet.WriteU32(slot);
        packet.WritePoint(cell);
        return packet;
    };
    const kaServerUnit* angel = nullptr;
    // The angel is found by its template's name, so an earlier one has to be gone before the next
    // is placed, or the search might return that one.
    const auto placedAngel = [&] {
        angel = nullptr;
        for (const auto& [id, unit] : senderPlayer->GetUnits())
            if (unit->GetTemplate()->name == "MessengerAngel")
                angel = unit;
        return angel;
    };
    ASSERT_TRUE(senderPlayer->AddItem(0));
    Request(*sender, place(0, {60, 70}));
    ASSERT_TRUE(placedAngel());
    // A free cell is used exactly as asked. The item is then spent: its slot is cleared for the
    // owner alone, and the use is counted as a scroll.
    EXPECT_EQ(angel->GetCell(), (UnitCell{60, 70}));
    EXPECT_EQ(senderPlayer->GetItemCount(), 0u);
    EXPECT_EQ(sender->Last(PackItemSlotCleared).ReadU32(), 0u);
    EXPECT_EQ(other->Count(PackItemSlotCleared), 0u);
    EXPECT_EQ(senderPlayer->GetStatistics().scrollsUsed, 1u);

    Server().RemoveUnit(static_cast<int32_t>(angel->GetId()), false);
    // A soldier takes the very cell asked for, so the second angel has to go elsewhere, and only
    // towards smaller x and y.
    const kaServerUnit& standing = Place("Soldier", *senderPlayer, {60, 70});
    ASSERT_TRUE(senderPlayer->AddItem(0));
    Request(*sender, place(0, {60, 70}));
    ASSERT_TRUE(placedAngel());
    EXPECT_FALSE(angel->GetCell() == standing.GetCell());
    EXPECT_LE(angel->GetCell().x, 60);
    EXPECT_LE(angel->GetCell().y, 70);
}

// The cells that an item's unit and an ability's point come with are held within the map, so that
// nothing is made or built off it.
TEST_F(PlayerRequests, AnItemsUnitAndAnAbilitysPointStayOnTheMap) {
    ASSERT_TRUE(senderPlayer->AddItem(0));
    kaNetPacket item;
    item.Begin(PackUseItemAtPointRequest);
    item.WriteU32(0);
    item.WritePoint({400, 70});
    Request(*sender, item);
    const kaServerUnit* angel = nullptr;
    for (const auto& [id, unit] : senderPlayer->GetUnits())
        if (unit->GetTemplate()->name == "MessengerAngel")
            angel = unit;
    ASSERT_NE(angel, nullptr);
    // The x of 400 is held at 191, the map's last column, while the y of 70 is kept.
    EXPECT_EQ(angel->GetCell(), (UnitCell{191, 70}));

    kaServerUnit& builder = Place("Builder", *senderPlayer, {60, 70});
    kaNetPacket turret;
    turret.Begin(PackUseAbilityRequest);
    turret.WriteU32(builder.GetId());
    turret.WriteU8(0);
    turret.WriteString("MountTurret");
    turret.WriteU8(2);
    turret.WritePoint({500, -20});
    Request(*sender, turret);
    // Each coordinate is held by itself: 500 comes down to 191, and -20 comes up to 0.
    EXPECT_EQ(builder.GetAbility("MountTurret")->GetTargetCell(), (UnitCell{191, 0}));
}

TEST_F(PlayerRequests, ARepairStartsOnceAndEveryoneHearsOfIt) {
    kaServerUnit& house = TakeBuilding(*senderPlayer, "NeutralBuilding", "townhouse");
    // Half of its health is taken away, so that there is something to repair.
    house.SetHealth(house.GetTemplate()->hitPoints / 2);
    kaNetPacket packet;
    packet.Begin(PackRepairRequest);
    packet.WriteU32(house.GetId());
    Request(*sender, packet);
    EXPECT_TRUE(house.HasInfluence("repair"));
    // The same request again while the repair influence is still on. Both clients must have heard
    // of one repair in all.
    Request(*sender, packet);
    for (TestClient* client : {sender, other}) {
        ASSERT_EQ(client->Count(PackUnitRepair), 1u) << "a building under repair is not repaired twice";
        EXPECT_EQ(client->Last(PackUnitRepair).ReadU32(), house.GetId());
    }
}

TEST_F(PlayerRequests, ACheatNudgesSpiritOrCalmsAConvertedUnit) {
    auto change = [](uint32_t unit, uint32_t code) {
        kaNetPacket packet;
        packet.Begin(PackUnitChangeRequest);
        packet.WriteU32(unit);
        packet.WriteU32(code);
        return packet;
    };
    kaServerUnit& soldier = *Unit(ownUnit);
    // Leaves the spirit at 70, from where the codes below can be followed: code 1 adds 2 for 72,
    // code 2 twice takes 4 for 68, code 7 changes nothing, and code 0 brings it to 50.
    soldier.ChangeSpirit(70, 0);
    Request(*sender, change(ownUnit, 1));
    EXPECT_FLOAT_EQ(soldier.GetSpirit(), 70) << "no cheats";

    g_cheats_enabled.Set(true);
    Request(*sender, change(ownUnit, 1));
    EXPECT_FLOAT_EQ(soldier.GetSpirit(), 72);
    Request(*sender, change(ownUnit, 2));
    Request(*sender, change(ownUnit, 2));
    EXPECT_FLOAT_EQ(soldier.GetSpirit(), 68);
    Request(*sender, change(ownUnit, 7));
    EXPECT_FLOAT_EQ(soldier.GetSpirit(), 68) << "an unknown code";
    Request(*sender, change(ownUnit, 0));
    EXPECT_FLOAT_EQ(soldier.GetSpirit(), 50) << "its spirit calms down, and it is not killed";
}

} // namespace
