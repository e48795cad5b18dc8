// Selecting with the mouse on the real engine's picture and picks, the selection tools, and control
// groups.
#include "Game/Client/Session/clClientHandlerOrdersSupport.h"
#include "Game/Client/Units/kaRenderableUnit.h"
#include "Tests/Game/Client/Session/clClientHandlerOrdersFixture.h"

#include <algorithm>

namespace Tests {
namespace {

// Copies the ids in their own order, so the comparisons below also check who leads the selection
// and not just who is in it.
std::vector<uint32_t> Ids(const kaArray<uint32_t>& selection) {
    return {selection.begin(), selection.end()};
}

class Selection : public OrdersFixture {
protected:
    // The unit's middle on screen, a little above its feet.
    void ScreenPoint(uint32_t id, float& x, float& y) {
        const wkPoint3 at = Unit(id).GetEntityPosition();
        ASSERT_TRUE(Project({at.x, at.y + 8.0f, at.z}, x, y));
    }
    // A click is a drag one pixel wide and without height, sent through the same two calls as the
    // larger rectangle of the drag test.
    void Click(uint32_t id) {
        float x = 0, y = 0;
        ScreenPoint(id, x, y);
        session->BeginSelectionRect(x, y);
        session->EndSelectionRect(0, x + 1, y);
    }
};

TEST_F(Selection, ADragTakesTheOwnUnitsInsideItAndNoOthers) {
    const uint32_t a = Place("Soldier", {60, 120}), b = Place("Soldier", {63, 121}),
                   c = Place("Soldier", {61, 124});
    const uint32_t enemy = Place("Thug", {62, 122}, kOtherSlot);
    const uint32_t far = Place("Soldier", {90, 140});
    // The view is given in world units, ten to a cell: 615, 1220 is cell (61.5, 122), amid the
    // three soldiers.
    LookAt(615, 1220, 150);
    // The bounds start inside out, so that the first projected point replaces all four of them.
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    for (const uint32_t id : {a, b, c}) {
        float x = 0, y = 0;
        ScreenPoint(id, x, y);
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y),
        bottom = std::max(bottom, y);
    }
    // The drag runs from the bottom right to the top left, so the end lies before the start on
    // both axes. The enemy at (62, 122) stands between the three soldiers, so his owner is what
    // keeps him out, not his place.
    session->BeginSelectionRect(right, bottom);
    session->EndSelectionRect(0, left, top);
    EXPECT_EQ(Ids(session->GetSelectedIds()), (std::vector<uint32_t>{a, b, c}));
    EXPECT_TRUE(Unit(a).IsSelected());
    EXPECT_FALSE(Unit(enemy).IsSelected());
    EXPECT_FALSE(Unit(far).IsSelected());
}

TEST_F(Selection, AClickSelectsOneUnitAndShiftClickingItAgainLetsItGo) {
    const uint32_t a = Place("Soldier", {60, 120}), b = Place("Soldier", {66, 120});
    LookAt(630, 1205, 150);
    Click(a);
    EXPECT_EQ(Ids(session->GetSelectedIds()), (std::vector<uint32_t>{a}));
    Click(b);
    EXPECT_EQ(Ids(session->GetSelectedIds()), (std::vector<uint32_t>{b})) << "without Shift it is alone";
    // With Shift held, a click on an unselected unit appends it behind the leader, which gives {b,
    // a}. A second click on b takes it out, and a moves up to lead.
    HoldKey(clOrders::kLeftShift, true);
    Click(a);
    EXPECT_EQ(Ids(session->GetSelectedIds()), (std::vector<uint32_t>{b, a}));
    Click(b);
    EXPECT_EQ(Ids(session->GetSelectedIds()), (std::vector<uint32_t>{a}));
    EXPECT_FALSE(Unit(b).IsSelected());
}

TEST_F(Selection, AClickOnAnEnemyReplacesTheOwnSelection) {
    const uint32_t a = Place("Soldier", {60, 120}), enemy = Place("Thug", {66, 120}, kOtherSlot);
    LookAt(630, 1205, 150);
    Select({a});
    // Shift would add an own unit, yet here the enemy stands alone afterwards: own and foreign
    // units do not mix in one selection.
    HoldKey(clOrders::kLeftShift, true);
    Click(enemy);
    EXPECT_EQ(Ids(session->GetSelectedIds()), (std::vector<uint32_t>{enemy}));
    EXPECT_FALSE(Unit(a).IsSelected());
}

TEST_F(Selection, TheNextSubgroupLeadsThenTheOthersThenTheFormerLeaders) {
    const uint32_t a1 = Place("Soldier", {10, 10}), b = Place("NurseWoman", {11, 10});
    const uint32_t a2 = Place("Soldier", {12, 10}), d = Place("CivilianMan", {13, 10});
    Select({a1, b, a2, d});
    ASSERT_EQ(session->GetSelectedIds()[0], a1);
    session->SelectNextSubgroup();
    // The leader's whole kind, a1 and a2, goes to the back in its old order. Then b leads, and d
    // keeps its place behind b.
    EXPECT_EQ(Ids(session->GetSelectedIds()), (std::vector<uint32_t>{b, d, a1, a2}));

    Select({a1, a2});
    session->SelectNextSubgroup();
    EXPECT_EQ(Ids(session->GetSelectedIds()), (std::vector<uint32_t>{a1, a2})) << "one kind changes nothing";
}

TEST_F(Selection, DeselectingEverythingKeepsTheUnitsMarks) {
    const uint32_t a = Place("Soldier", {10, 10}), b = Place("Soldier", {12, 10});
    Select({a, b});
    session->DeselectUnit(b);
    EXPECT_EQ(Ids(session->GetSelectedIds()), (std::vector<uint32_t>{a}));
    // The id -1 stands for the whole selection. It empties the list of ids, but a's own mark stays
    // set, unlike when a single unit is let go.
    session->DeselectUnit(-1);
    EXPECT_TRUE(session->GetSelectedIds().IsEmpty());
    EXPECT_TRUE(Unit(a).IsSelected());
}

TEST_F(Selection, AGroupDropsAUnitThatChangedSidesAndSelectsTheRest) {
    const uint32_t a = Place("Soldier", {10, 10}), b = Place("Soldier", {12, 10}),
                   c = Place("Soldier", {14, 10});
    Select({a, b, c});
    session->CreateControlGroup(3);
    session->ChangeUnitOwner(b, kOtherSlot);
    session->ClearSelection();
    // The group was made with the number 3 but is chosen by its position in the list of groups,
    // which is 0 as it is the sole one.
    session->SelectControlGroup(0, false);
    EXPECT_EQ(Ids(session->GetSelectedIds()), (std::vector<uint32_t>{a, c}));
    EXPECT_TRUE(Unit(c).IsSelected());
    ASSERT_EQ(session->GetGroups().GetCount(), 1u);
    // The unit that changed sides leaves the stored group too, not just the selection made from
    // it.
    EXPECT_EQ(Ids(session->GetGroups()[0].units), (std::vector<uint32_t>{a, c}));
}

TEST_F(Selection, AGroupOfOnlyForeignUnitsMakesNoGroup) {
    const uint32_t enemy = Place("Thug", {10, 10}, kOtherSlot);
    Select({enemy});
    // Foreign units are not taken into a group, and with nobody left no empty group is stored.
    session->CreateControlGroup(1);
    EXPECT_TRUE(session->GetGroups().IsEmpty());
}

} // namespace
} // namespace Tests
