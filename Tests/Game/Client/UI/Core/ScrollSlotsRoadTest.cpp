// The side's scroll against the real server, with clicks alone: the scroll zone of the command bar's map
// lays a scroll of the messenger beside the side's units, a soldier picks it up, and its angel is called
// from the scroll slot that then shows.
#include "CommandBarGame.h"

#include "Game/Client/Session/clClientHandler.h"
#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/UI/Core/MapClickTargets.h"
#include "Game/Client/UI/Hud/MainIngameWnd.h"
#include "Game/Client/Units/kaRenderableUnit.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Tests/Support/PrivateNetwork.h"

namespace Tests {
namespace {

const bool privateNetwork = UsePrivateNetwork();

class ScrollSlots : public CommandBarGame {};

TEST_F(ScrollSlots, ASoldierPicksUpTheSidesScrollAndItsAngelComesFromTheScrollSlot) {
    // Only the side that owns a scroll sees it.
    ASSERT_TRUE(FramesUntil([&] { return FindAny("MessengerScroll") != nullptr; })) << Roster();
    kaRenderableUnit& scroll = *FindAny("MessengerScroll");
    EXPECT_EQ(scroll.GetOwner(), Session().GetLocalSlot());
    EXPECT_TRUE(scroll.IsStatic());
    const uint32_t scrollId = scroll.GetId();
    const UnitCell at = scroll.GetCell();
    WK_UI::IWindow& slot = Control("ScrollSlot0");
    EXPECT_FALSE(Shown(slot)) << "nothing to read yet";
    // Chosen, it tells what it is, and has no commands of its own.
    ClickCell(at.x, at.y);
    ASSERT_EQ(Session().GetFirstSelectedUnit(), &scroll);
    EXPECT_TRUE(FramesUntil([&] { return Shown(Control("UnitInfo")); }));
    EXPECT_EQ(Control("TypeName").GetText(), "Scroll of the messenger");
    EXPECT_FALSE(Shown(Control("CommandBar")));

    kaRenderableUnit& soldier = *FindOwn("Soldier");
    ClickUnit(soldier);
    ASSERT_EQ(Session().GetFirstSelectedUnit(), &soldier);
    ClickCell(at.x, at.y, true);
    ASSERT_TRUE(FramesUntil([&] { return Unit(scrollId) == nullptr; }))
        << "picked up: " << Roster() << " soldier at " << soldier.GetCell().x << "," << soldier.GetCell().y
        << " scroll at " << at.x << "," << at.y;
    ASSERT_TRUE(FramesUntil([&] { return Shown(slot); })) << "the messenger's slot";
    SaveScreenshot("scroll_slot_filled");

    Click(slot);
    EXPECT_EQ(application->GetMapClickTarget(), &WK_UI::OnMapClickUseScroll);
    EXPECT_EQ(Interface().pendingItemSlot, 0);
    const UnitCell by = soldier.GetCell();
    ClickCell(by.x + 4, by.y + 2);
    EXPECT_EQ(application->GetMapClickTarget(), nullptr);
    ASSERT_TRUE(FramesUntil([&] { return FindOwn("MessengerAngel") != nullptr; })) << Roster();
    EXPECT_TRUE(FramesUntil([&] { return !Shown(slot); })) << "the scroll is read";
}

} // namespace
} // namespace Tests
