/*
 * Tests the items in a unit's slots: how they are received, used, used up, refused, removed and
 * announced again. SetUp starts a server on small catalogues of influences, items and units that
 * refer to one another by name. A test then gives a unit an item by its type word and looks at the
 * slot, the unit's influences, the item-used events and the packets both players received. AddItem
 * takes its pointer by reference and empties it only when the unit accepts the item.
 */
#include "Game/Common/Catalogues/kaItemTemplateManager.h"
#include "Game/Common/Units/kaBaseItem.h"
#include "Tests/Game/Server/Abilities/CarriedThings.h"

namespace Tests {
namespace {

// Influences of the base kind: each stays on its unit until it is removed.
constexpr const char* kInfluences = R"(<root>
    <influence name="Tonic" type="dummy"/>
    <influence name="Glow" type="dummy"/>
</root>)";

// Dud names an influence that the catalogue lacks, and Plain names none at all. An item without
// "usetimes" can be used once.
constexpr const char* kItems = R"(<root>
    <item type="Tonic" id="1" usetimes="3" usedelay="2" buydelay="30"><influence name="Tonic"/></item>
    <item type="Charm" id="2" passive="1"><influence name="Glow"/><influence name="Tonic"/></item>
    <item type="Dud" id="3"><influence name="Missing"/></item>
    <item type="Plain" id="4"/>
    <item type="MessengerAngel" id="5" angel_type="0"/>
</root>)";

// A shop that sells the tonic and the charm, and a courier who carries no more than two things.
constexpr const char* kTemplates = R"(
    <unit name="TestShop" id="900"><maxitem count="0"/>
        <canprod><prod name="Tonic"/><prod name="Charm"/></canprod></unit>
    <unit name="TestCourier" id="901"><stats><hp value="50"/></stats><maxitem count="2"/></unit>
)";

class UnitItems : public CarriedThingsTest {
protected:
    void SetUp() override {
        Start({{"game/influence.xml", kInfluences},
               {"game/items.xml", kItems},
               {"game/units.xml", ShippedUnitsWith(kTemplates)}});
    }

    // The word must be one from kItems, since the template found is used without a check.
    std::unique_ptr<kaBaseItem> Make(const char* typeWord) const {
        return server->GetItemTemplates()->FindByName(typeWord)->CreateItem();
    }
    // Gives the unit a new item of that kind; the slot, or -1.
    int32_t Give(kaServerUnit& unit, const char* typeWord) {
        // AddItem needs a named pointer to empty. If the unit refuses, the item is still held here
        // and dies with this call.
        std::unique_ptr<kaBaseItem> item = Make(typeWord);
        return unit.AddItem(item, nullptr, -1);
    }
    // (slot, value) of each item packet of that type the good player received.
    std::vector<std::pair<uint32_t, float>> Timers() const {
        std::vector<std::pair<uint32_t, float>> timers;
        // Works on copies, because reading moves a packet's position and the received ones must
        // stay readable for later checks.
        for (kaNetPacket sent : good->Of(PackUnitItemTimer)) {
            kaNetPacket packet = AsReceived(sent);
            packet.ReadU32();
            const uint32_t slot = packet.ReadU32();
            timers.emplace_back(slot, packet.ReadFloat());
        }
        return timers;
    }
    // Counts the item-used events that the scripts hear and runs the step on each.
    void OnItemUsed(std::function<void()> step = [] {}) {
        // The step is captured by value, as the trigger outlives this call. The name is noted
        // before the step runs, so an item that the step removes is still counted.
        AddTrigger("ItemUsed", AddAction("ItemUsed", {[this, step] {
                                             usedItems.push_back(g_scriptManager.GetItemName());
                                             step();
                                             return true;
                                         }}),
                   ScriptEventItemUsed);
    }

    std::vector<std::string> usedItems;
};

TEST_F(UnitItems, AnItemFromAShopGoesIntoTheFirstFreeSlotAndTheShopWaits) {
    kaServerUnit& soldier = Soldier();
    kaServerUnit& shop = AddUnit("TestShop", 1, {60, 70});
    // Filling, emptying and refilling slot 0 shows that a freed slot is taken again. The tonic
    // must therefore land in slot 1.
    ASSERT_EQ(Give(soldier, "Plain"), 0);
    soldier.RemoveItem(0);
    Give(soldier, "Plain");
    good->Forget();
    evil->Forget();
    std::unique_ptr<kaBaseItem> tonic = Make("Tonic");
    // Kept for the comparison below, since AddItem empties the owning pointer.
    const kaBaseItem* given = tonic.get();
    EXPECT_EQ(soldier.AddItem(tonic, &shop, 0), 1);
    EXPECT_EQ(tonic, nullptr);
    EXPECT_EQ(soldier.GetItem(1), given);
    // The cooldown of product 0, the tonic, is the item's own "buydelay" of 30.
    EXPECT_FLOAT_EQ(shop.GetProduceCooldown(0), 30);
    ASSERT_EQ(good->Of(PackUnitItemAdd).size(), 1u);
    kaNetPacket added = AsReceived(good->Of(PackUnitItemAdd)[0]);
    EXPECT_EQ(added.ReadU32(), soldier.GetId());
    EXPECT_EQ(added.ReadU32(), 1u);
    EXPECT_EQ(added.ReadU32(), 1u);
    EXPECT_EQ(added.ReadU32(), 0u);
    EXPECT_EQ(evil->Of(PackUnitItemAdd).size(), 1u);
}

TEST_F(UnitItems, AFullUnitRefusesAndTheCallerKeepsTheItem) {
    kaServerUnit& courier = AddUnit("TestCourier", 1, {50, 70});
    ASSERT_EQ(Give(courier, "Plain"), 0);
    ASSERT_EQ(Give(courier, "Plain"), 1);
    std::unique_ptr<kaBaseItem> third = Make("Plain");
    // Slots 0 and 1 use up the courier's maximum of 2. The answer is -1, and the pointer stays
    // with the caller, who could offer the item elsewhere.
    EXPECT_EQ(courier.AddItem(third, nullptr, -1), -1);
    EXPECT_NE(third, nullptr);
    EXPECT_EQ(courier.GetItemCount(), 2u);
}

TEST_F(UnitItems, AnItemIsUsedUpAfterItsUsesAndWaitsForItsEffectBetweenThem) {
    kaServerUnit& soldier = Soldier();
    OnItemUsed();
    ASSERT_EQ(Give(soldier, "Tonic"), 0);
    // Receiving an item that isn't passive raises no event; compare the charm, which is reported
    // as soon as it is received.
    EXPECT_TRUE(usedItems.empty());
    const UnitCell here = soldier.GetCell();
    for (uint32_t use = 1; use <= 3; ++use) {
        ASSERT_TRUE(soldier.ActivateItem(0, here)) << use;
        // The base kind does not end by itself and Tonic is not single, so use 1, 2 and 3 leave 1,
        // 2 and 3 influences.
        EXPECT_EQ(soldier.GetInfluenceCount(), use);
        // After the third use the slot is empty, so there is no item left to ask. Before that, 2
        // and then 1 uses remain.
        if (use < 3) {
            EXPECT_EQ(soldier.GetItem(0)->GetUsesLeft(), 3 - use);
            EXPECT_FALSE(soldier.ActivateItem(0, here));
            // Right after a use the item refuses; 21 ticks are enough for its "usedelay" of 2 to
            // run out.
            Tick(21);
        }
    }
    EXPECT_EQ(soldier.GetItem(0), nullptr);
    EXPECT_EQ(usedItems, (std::vector<std::string>{"Tonic", "Tonic", "Tonic"}));
    // The last use sends its timer too, although it also empties the slot.
    EXPECT_EQ(Timers(), (std::vector<std::pair<uint32_t, float>>{{0, 0.0f}, {0, 0.0f}, {0, 0.0f}}));
    EXPECT_FALSE(soldier.ActivateItem(0, here));
}

TEST_F(UnitItems, APassiveItemWorksWhileCarriedAndIsNeverUsed) {
    kaServerUnit& soldier = Soldier();
    OnItemUsed();
    ASSERT_EQ(Give(soldier, "Charm"), 0);
    EXPECT_TRUE(soldier.HasInfluence("Glow"));
    EXPECT_TRUE(soldier.HasInfluence("Tonic"));
    // A passive item applies its influences for good, and it does so on being received, which also
    // counts as the one reported use.
    EXPECT_TRUE(soldier.GetInfluence(0)->IsPermanent());
    EXPECT_EQ(usedItems, std::vector<std::string>{"Charm"});
    EXPECT_FALSE(soldier.ActivateItem(0, soldier.GetCell()));
    Tick(50);
    EXPECT_NE(soldier.GetItem(0), nullptr);
    EXPECT_TRUE(soldier.HasInfluence("Glow"));
}

TEST_F(UnitItems, AnItemWhoseInfluencesAllFailIsLeftAsItWas) {
    kaServerUnit& soldier = Soldier();
    OnItemUsed();
    Give(soldier, "Dud");
    Give(soldier, "Plain");
    // Slot 0 fails on its missing influence, slot 1 has none to apply, and slots 2 and 6 hold
    // nothing.
    for (uint32_t slot : {0u, 1u, 2u, 6u})
        EXPECT_FALSE(soldier.ActivateItem(slot, soldier.GetCell())) << slot;
    // A failed attempt costs no use, raises no event and starts no timer.
    EXPECT_EQ(soldier.GetItem(0)->GetUsesLeft(), 1u);
    EXPECT_TRUE(usedItems.empty());
    EXPECT_TRUE(Timers().empty());
}

TEST_F(UnitItems, AnAngelsItemSummonsAndIsUsedUpWithoutInfluences) {
    kaServerUnit& soldier = Soldier();
    OnItemUsed();
    Give(soldier, "MessengerAngel");
    // Its entry lists no influences, just like Plain's, yet it succeeds: for an angel's item the
    // summoning is the effect.
    EXPECT_TRUE(soldier.ActivateItem(0, {55, 75}));
    EXPECT_EQ(soldier.GetItem(0), nullptr);
    EXPECT_EQ(soldier.GetInfluenceCount(), 0u);
    EXPECT_EQ(usedItems, std::vector<std::string>{"MessengerAngel"});
}

// A script's "remove_item" under "item_used" takes the item away in the middle of these steps.
TEST_F(UnitItems, AnItemThatTheScriptsTakeAwayIsNeitherAnnouncedNorUsedAfterwards) {
    kaServerUnit& soldier = Soldier();
    OnItemUsed([&] { soldier.RemoveItem(0); });
    good->Forget();
    // The event fires inside AddItem, so the charm is gone before it could be announced. The call
    // still answers with the slot it had, and the players hear of the removal alone.
    EXPECT_EQ(Give(soldier, "Charm"), 0);
    EXPECT_EQ(soldier.GetItem(0), nullptr);
    EXPECT_TRUE(good->Of(PackUnitItemAdd).empty());
    EXPECT_EQ(good->Of(PackUnitItemRemove).size(), 1u);

    Give(soldier, "Tonic");
    // The use itself counts as done, but the emptied slot must not be touched again, and no timer
    // is sent for it.
    EXPECT_TRUE(soldier.ActivateItem(0, soldier.GetCell()));
    EXPECT_EQ(soldier.GetItem(0), nullptr);
    EXPECT_TRUE(Timers().empty());
}

TEST_F(UnitItems, ReannouncingCountsTheUsesMadeAndMayApplyPassiveItemsAgain) {
    kaServerUnit& soldier = Soldier();
    Give(soldier, "Tonic");
    soldier.ActivateItem(0, soldier.GetCell());
    Tick(21);
    soldier.ActivateItem(0, soldier.GetCell());
    Give(soldier, "Charm");
    const uint32_t influences = soldier.GetInfluenceCount();
    good->Forget();
    soldier.SendItems(false);
    // The tonic was used twice, so its announcement is followed by two timers; the unused charm
    // has none.
    EXPECT_EQ(good->Types(), (std::vector<PacketType>{PackUnitItemAdd, PackUnitItemTimer, PackUnitItemTimer,
                                                      PackUnitItemAdd}));
    EXPECT_EQ(soldier.GetInfluenceCount(), influences);
    soldier.SendItems(true);
    // With true the charm's two influences are applied a second time. The tonic, which is not
    // passive, adds nothing.
    EXPECT_EQ(soldier.GetInfluenceCount(), influences + 2);
}

TEST_F(UnitItems, RemovingAnItemTellsEveryPlayerAndAnEmptySlotChangesNothing) {
    kaServerUnit& soldier = Soldier();
    Give(soldier, "Plain");
    good->Forget();
    // Slots 3 and 9 hold nothing, so the single packet below comes from slot 0.
    soldier.RemoveItem(3);
    soldier.RemoveItem(9);
    soldier.RemoveItem(0);
    EXPECT_EQ(soldier.GetItemCount(), 0u);
    EXPECT_EQ(good->Types(), std::vector<PacketType>{PackUnitItemRemove});
    EXPECT_EQ(evil->Of(PackUnitItemRemove).size(), 1u);
}

} // namespace
} // namespace Tests
