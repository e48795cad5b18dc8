// The command bar with clicks alone against the real server: the orders of the units, the commands of a
// bought building and the abilities.
#include "CommandBarGame.h"

#include "Engine/Api/wkIReactionRegistry.h"
#include "Game/Client/Abilities/wkClientUnitAbility.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/UI/Core/MapClickTargets.h"
#include "Game/Client/UI/Hud/MainIngameWnd.h"
#include "Game/Client/Units/kaRenderableUnit.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Units/kaBaseItem.h"
#include "Tests/Support/PrivateNetwork.h"

#include <SDL2/SDL_scancode.h>

namespace Tests {
namespace {

// Nothing here reads the value; the call in its initialiser is what counts. It runs at namespace
// scope, ahead of the fixture's SetUp, which starts the game and its server.
const bool privateNetwork = UsePrivateNetwork();

class CommandBar : public CommandBarGame {
protected:
    // The number of the catalogue message that Told looks for after a Follow order on empty
    // ground.
    static constexpr int kNobodyToFollow = 34;
    static constexpr int32_t kCtrl = SDL_SCANCODE_LCTRL;
    // Measures each axis by itself, so the area is a square: within 1 of (18, 5) takes x from 17
    // to 19 and y from 4 to 6. Within 0 asks for the very cell.
    static bool Near(UnitCell a, int16_t x, int16_t y, int16_t within) {
        return std::abs(a.x - x) <= within && std::abs(a.y - y) <= within;
    }
};

TEST_F(CommandBar, ASecondaryClickCancelsAnArmedMoveAndAPrimaryOneSendsIt) {
    kaRenderableUnit& soldier = *FindOwn("Soldier");
    const UnitCell start = soldier.GetCell();
    ASSERT_TRUE(Select(soldier));
    ASSERT_TRUE(Shown(Control("Move")));
    SaveScreenshot("command_bar_soldier");

    Click(Control("Move"));
    // An armed order is the function that the next click on the map will call; null means that
    // none is armed.
    EXPECT_EQ(application->GetMapClickTarget(), &WK_UI::OnMapClickMove);
    ClickCell(start.x + 8, start.y, true);
    EXPECT_EQ(application->GetMapClickTarget(), nullptr);
    // A move sent by mistake needs time to reach the server and show in the soldier's cell, so the
    // frames run before the comparison.
    Frames(60);
    EXPECT_EQ(soldier.GetCell(), start) << "the cancelled order sent nothing";

    Click(Control("Move"));
    // The same cell as in the cancelled order, so the mouse button is the one difference between
    // standing still and walking.
    ClickCell(start.x + 8, start.y);
    EXPECT_EQ(application->GetMapClickTarget(), nullptr);
    EXPECT_TRUE(FramesUntil([&] { return Near(soldier.GetCell(), start.x + 8, start.y, 1); }));
}

TEST_F(CommandBar, AUnitPatrolsFollowsAttacksAndStopsFromTheBar) {
    kaRenderableUnit& soldier = *FindOwn("Soldier");
    kaRenderableUnit& medic = *FindOwn("Medic");
    const UnitCell start = soldier.GetCell();
    ASSERT_TRUE(Select(soldier));

    Click(Control("Patrol"));
    EXPECT_EQ(application->GetMapClickTarget(), &WK_UI::OnMapClickPatrol);
    ClickCell(start.x, start.y + 12);
    // The patrol goes to a spot 12 cells off, but more than 2 cells on the way is enough to show
    // that it has begun.
    EXPECT_TRUE(FramesUntil([&] { return soldier.GetCell().y > start.y + 2; })) << "off on its round";
    Click(Control("Stop"));
    // The stop has to travel to the server and back, and the soldier may take another step
    // meanwhile. His cell is noted after that and compared 60 frames later.
    Frames(30);
    const UnitCell stopped = soldier.GetCell();
    Frames(60);
    EXPECT_EQ(soldier.GetCell(), stopped) << "it stands";

    // On empty ground the order finds nobody to follow: the player is told so, and it is put away.
    Click(Control("Follow"));
    ClickCell(start.x + 10, start.y + 20);
    EXPECT_EQ(application->GetMapClickTarget(), nullptr);
    EXPECT_TRUE(Told(kNobodyToFollow));

    Click(Control("Follow"));
    EXPECT_EQ(application->GetMapClickTarget(), &WK_UI::OnMapClickFollow);
    ClickUnit(medic);
    EXPECT_EQ(application->GetMapClickTarget(), nullptr);
    // The medic's cell is read anew at each check, so the test holds even if she moves. Three
    // cells leave room for a follower who keeps some distance.
    EXPECT_TRUE(
        FramesUntil([&] { return Near(soldier.GetCell(), medic.GetCell().x, medic.GetCell().y, 3); }));

    Click(Control("Attack"));
    EXPECT_EQ(application->GetMapClickTarget(), &WK_UI::OnMapClickAttack);
    ClickCell(start.x + 10, start.y + 20);
    EXPECT_EQ(application->GetMapClickTarget(), nullptr);
    EXPECT_TRUE(FramesUntil([&] { return Near(soldier.GetCell(), start.x + 10, start.y + 20, 2); }))
        << "an attack-move to the spot";
}

TEST_F(CommandBar, TheMedicsHealIsArmedFromItsSlotPutAwayWithASecondaryClickAndAimedAtAHurtSoldier) {
    kaRenderableUnit& medic = *FindOwn("Medic");
    kaRenderableUnit* soldiers[2] = {nullptr, nullptr};
    // The first soldier found fills the first place and a later one the second. With more than
    // two, the last one found stays in the second place.
    for (const auto& [id, unit] : Session().GetUnits())
        if (unit->GetOwner() == Session().GetLocalSlot() && unit->GetTemplate()->name == "Soldier")
            soldiers[soldiers[0] ? 1 : 0] = unit.get();
    ASSERT_TRUE(soldiers[0] && soldiers[1]);
    kaRenderableUnit& shooter = *soldiers[0];
    kaRenderableUnit& hurt = *soldiers[1];
    const float full = hurt.GetTemplate()->hitPoints;

    // A soldier fires on his own comrade while Ctrl is held, and is stopped after a shot or two.
    ASSERT_TRUE(Select(shooter));
    Click(Control("Attack"));
    // The key is held around the whole of ClickUnit, including the frames that aim the camera and
    // those that take the click. It is let go before any later click.
    Key(kCtrl, true);
    ClickUnit(hurt);
    Key(kCtrl, false);
    ASSERT_TRUE(FramesUntil([&] { return hurt.GetHealth() < full; })) << Roster();
    // The click on the victim was an order and not a selection, so the shooter still leads and the
    // Stop goes to him.
    Click(Control("Stop"));
    Frames(30);
    // Health is noted after 30 more frames, so that a late hit is not mistaken for a change by the
    // cancelled heal below. He must have some left, or there would be nobody to heal.
    const float wounded = hurt.GetHealth();
    ASSERT_GT(wounded, 0.0f);

    ASSERT_TRUE(Select(medic));
    // The title proves that the display now shows the medic's abilities, before the slot is
    // clicked.
    ASSERT_EQ(Control("AbilitySlot0").GetToolTip().title, "Heal");
    const wkClientUnitAbility& heal = *medic.FindAbility("Heal");
    ASSERT_TRUE(heal.IsReady());
    const UnitCell post = medic.GetCell();

    // Armed, and put away by a secondary click on the soldier: nothing goes to the server.
    Click(Control("AbilitySlot0"));
    EXPECT_EQ(application->GetMapClickTarget(), &WK_UI::OnMapClickAbility);
    EXPECT_EQ(Interface().pendingAbilitySlot, 0);
    // The hurt soldier is a valid target, so if nothing happens it is due to the secondary click
    // and not to a bad aim.
    ClickUnit(hurt, true);
    EXPECT_EQ(application->GetMapClickTarget(), nullptr);
    Frames(60);
    EXPECT_TRUE(heal.IsReady()) << "no heal began";
    EXPECT_EQ(hurt.GetHealth(), wounded);
    EXPECT_EQ(medic.GetCell(), post) << "and the medic stayed put";

    // Armed again and aimed with a primary click: the medic walks over and heals him.
    Click(Control("AbilitySlot0"));
    ClickUnit(hurt);
    EXPECT_EQ(application->GetMapClickTarget(), nullptr);
    // The ability's state is stored as a plain number, hence the cast. The reference taken earlier
    // shows the server's updates as they come in.
    EXPECT_TRUE(FramesUntil([&] { return heal.state == static_cast<uint32_t>(AbilityState::Active); }))
        << "the server started the heal: " << Roster();
    EXPECT_TRUE(FramesUntil([&] { return hurt.GetHealth() > wounded; })) << Roster();
    EXPECT_GT(heal.cooldownLeft, 0.0f);
    SaveScreenshot("command_bar_heal");
}

TEST_F(CommandBar, TheBuilderBuysABuildingThatIsUpgradedTrainsRalliesAndIsAbandoned) {
    kaRenderableUnit& builder = *FindOwn("Builder");
    // The id is kept instead of a reference, so each later use looks the building up anew in the
    // session.
    const uint32_t townBuilding = FindAny("NeutralStation")->GetId();
    ASSERT_TRUE(Select(builder));
    // The builder buys with his ability, aimed at the town's building.
    ASSERT_EQ(Control("AbilitySlot0").GetToolTip().title, "Build");
    Click(Control("AbilitySlot0"));
    EXPECT_EQ(application->GetMapClickTarget(), &WK_UI::OnMapClickAbility);
    ClickUnit(*Unit(townBuilding));
    EXPECT_EQ(application->GetMapClickTarget(), nullptr);
    // Once bought, the building appears as the local side's "Station" in place of the neutral
    // template. The limit is above the usual 15 seconds, as the builder has to get there first.
    ASSERT_TRUE(FramesUntil([&] { return FindOwn("Station") != nullptr; }, 20000))
        << Roster() << " builder at " << builder.GetCell().x << "," << builder.GetCell().y << " building at "
        << Unit(townBuilding)->GetCell().x << "," << Unit(townBuilding)->GetCell().y;
    // The container id names the building that a unit is in; kNoId means that it is outdoors.
    EXPECT_NE(builder.GetContainerId(), kaBaseUnit::kNoId) << "the builder went in";

    kaRenderableUnit& station = *FindOwn("Station");
    ASSERT_TRUE(Select(station));
    ASSERT_TRUE(Shown(Control("AbilitySlot0")));
    EXPECT_EQ(Control("AbilitySlot0").GetToolTip().title, "Remodel into Barracks");
    EXPECT_EQ(Control("AbilitySlot0").GetToolTip().cost, "Price 2000");
    EXPECT_EQ(Control("AbilitySlot1").GetToolTip().title, "Remodel into Depot");
    EXPECT_FALSE(Shown(Control("Move")));
    EXPECT_FALSE(Shown(Control("ProductionSlot0"))) << "a station makes nothing";
    Click(Control("AbilitySlot0"));
    // Remodelling goes through the production queue like training does: one entry appears first,
    // and the building under its new template follows, with up to 40 seconds allowed.
    EXPECT_TRUE(FramesUntil([&] { return station.productionQueue.GetCount() == 1; })) << Roster();
    ASSERT_TRUE(FramesUntil([&] { return FindOwn("Barracks") != nullptr; }, 40000)) << Roster();

    // Looked up again under the new template name, so the test need not rely on the station's
    // object living on as the barracks.
    kaRenderableUnit& barracks = *FindOwn("Barracks");
    ASSERT_TRUE(Select(barracks));
    SaveScreenshot("command_bar_barracks");
    ASSERT_TRUE(Shown(Control("ProductionSlot0")));
    EXPECT_EQ(Control("ProductionSlot0").GetToolTip().title, "Train Guardsman");
    EXPECT_EQ(Control("ProductionSlot0").GetToolTip().cost, "Price 250");
    Click(Control("ProductionSlot0"));
    // The entry must be seen in the queue before Cancel is clicked. Otherwise the wait for an
    // empty queue would pass at once and prove nothing.
    ASSERT_TRUE(FramesUntil([&] { return barracks.productionQueue.GetCount() == 1; }))
        << "a soldier in training";
    Click(Control("Cancel"));
    EXPECT_TRUE(FramesUntil([&] { return barracks.productionQueue.IsEmpty(); })) << "and cancelled";

    const UnitCell cell = barracks.GetCell();
    Click(Control("Rally"));
    EXPECT_EQ(application->GetMapClickTarget(), &WK_UI::OnMapClickSetRally);
    ClickCell(cell.x + 6, cell.y + 14);
    // A tolerance of 0 asks for the exact cell: the rally point is set where the click went, and
    // nobody has to walk there.
    EXPECT_TRUE(FramesUntil([&] { return Near(barracks.GetRallyCell(), cell.x + 6, cell.y + 14, 0); }));

    Click(Control("Abandon"));
    EXPECT_TRUE(FramesUntil([&] { return FindOwn("Barracks") == nullptr; })) << "the town has it back";
    // The builder has been inside since the purchase, and giving the building up lets him out.
    EXPECT_TRUE(FramesUntil([&] { return builder.GetContainerId() == kaBaseUnit::kNoId; })) << "out he comes";
}

TEST_F(CommandBar, AUnitEntersAShopBuysAnItemThereLeavesAndUsesIt) {
    kaRenderableUnit& builder = *FindOwn("Builder");
    ASSERT_TRUE(Select(builder));
    Click(Control("AbilitySlot0"));
    ClickUnit(*FindAny("NeutralShop"));
    ASSERT_TRUE(FramesUntil([&] { return FindOwn("Shop") != nullptr; })) << Roster();
    kaRenderableUnit& shop = *FindOwn("Shop");

    kaRenderableUnit& soldier = *FindOwn("Soldier");
    ASSERT_TRUE(Select(soldier));
    Click(Control("Move"));
    // The move order is aimed at the building itself, which makes the soldier go in; the container
    // id confirms it.
    ClickUnit(shop);
    ASSERT_TRUE(FramesUntil([&] { return soldier.GetContainerId() == shop.GetId(); })) << Roster();

    ASSERT_TRUE(Select(shop));
    ASSERT_TRUE(Shown(Control("InsideUnits")));
    // The soldier's slot, after the builder's.
    const auto& slots = Interface().GetMainWindow()->GetInventorySlots();
    WK_UI::IWindow* soldierSlot = nullptr;
    for (const auto& slot : slots)
        if (slot.contentId == soldier.GetId())
            soldierSlot =
                Interface().GetMainWindow()->GetWindow()->GetChildById(static_cast<int32_t>(slot.windowId));
    ASSERT_NE(soldierSlot, nullptr);
    Click(*soldierSlot);
    // The chosen occupant is the one who receives what is bought next, as the soldier's item count
    // shows below.
    EXPECT_EQ(Interface().selectedInsideUnitId, static_cast<int32_t>(soldier.GetId()));
    ASSERT_TRUE(Shown(Control("ProductionSlot2")));
    SaveScreenshot("command_bar_shop_inside_unit");
    EXPECT_EQ(Control("ProductionSlot0").GetToolTip().title, "Buy Medical kit");
    EXPECT_EQ(Control("ProductionSlot2").GetToolTip().title, "Buy Stimulant");
    EXPECT_EQ(Control("ProductionSlot2").GetToolTip().cost, "Price 200");
    EXPECT_FALSE(Shown(Control("ProductionSlot3"))) << "a shop sells three things";
    EXPECT_TRUE(Shown(Control("Leave")));
    Click(Control("ProductionSlot2"));
    ASSERT_TRUE(FramesUntil([&] { return soldier.GetItemCount() == 1; })) << Roster();

    Click(Control("LeaveAll"));
    ASSERT_TRUE(FramesUntil([&] { return soldier.GetContainerId() == kaBaseUnit::kNoId; })) << Roster();
    ASSERT_TRUE(Select(soldier));
    // With the soldier selected outside, the first slot now holds his first item instead of a
    // shop's occupant.
    WK_UI::IWindow& itemSlot =
        *Interface().GetMainWindow()->GetWindow()->GetChildById(static_cast<int32_t>(slots[0].windowId));
    ASSERT_TRUE(Shown(itemSlot));
    EXPECT_EQ(itemSlot.GetToolTip().title, "Stimulant");
    // Two uses at the start mean that the item is still there to be read after one dose.
    ASSERT_EQ(soldier.GetItem(0)->GetUsesLeft(), 2u);
    Click(itemSlot);
    EXPECT_TRUE(FramesUntil([&] { return soldier.GetItem(0)->GetUsesLeft() == 1; })) << "one dose taken";
}

TEST_F(CommandBar, ABoughtBuildingWithItsBuilderInsideIsRepairedFromTheBar) {
    kaRenderableUnit& builder = *FindOwn("Builder");
    ASSERT_TRUE(Select(builder));
    Click(Control("AbilitySlot0"));
    ClickUnit(*FindAny("NeutralStation"));
    ASSERT_TRUE(FramesUntil([&] { return FindOwn("Station") != nullptr; })) << Roster();
    kaRenderableUnit& station = *FindOwn("Station");
    const float full = station.GetTemplate()->hitPoints;

    // It keeps the town building's walls, short of what the station can stand.
    ASSERT_LT(station.GetHealth(), full);
    ASSERT_TRUE(Select(station));
    // The Repair button may appear some frames after the selection, so the test waits for it
    // instead of checking once.
    ASSERT_TRUE(FramesUntil([&] { return Shown(Control("Repair")); }));
    const float damaged = station.GetHealth();
    Click(Control("Repair"));
    // Any rise above the noted health is enough; the test does not wait for a full repair.
    EXPECT_TRUE(FramesUntil([&] { return station.GetHealth() > damaged; })) << Roster();
}

TEST_F(CommandBar, TheIconsOfABuildingGoneMeanwhileOnlyEmptyTheSlots) {
    // The builder's ability fills a slot first, so that the empty slots at the end are a real
    // change.
    ASSERT_TRUE(Select(*FindOwn("Builder")));
    ASSERT_TRUE(Shown(Control("AbilitySlot0")));
    // The building that the queued event names was removed before the event came.
    WK_UI::Message late(0, -1, 0, 0, 999999);
    // The reaction is run directly by its name, as a queued event would run it. It still returns 1
    // for the unknown building, and the old icons must not stay behind.
    EXPECT_EQ(core->GetReactionRegistry()->Execute("ShowBuildingUpgradesNProductions",
                                                   Interface().GetMainWindow()->GetWindow(), late),
              1);
    for (const char* slot : {"AbilitySlot0", "AbilitySlot1", "ProductionSlot0", "ProductionSlot1"})
        EXPECT_FALSE(Shown(Control(slot))) << slot;
}

} // namespace
} // namespace Tests
