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

class ScrollSlots : public CommandBarGame {
protected:
    static constexpr int kUnseenSpot = 44;
};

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
    // Chosen, it tells what it is, and has no commands of its own. It lies flat on its cell, which a
    // busy machine may want clicked again.
    for (int attempt = 0; attempt < 3 && Session().GetFirstSelectedUnit() != &scroll; ++attempt)
        ClickCell(at.x, at.y);
    ASSERT_EQ(Session().GetFirstSelectedUnit(), &scroll);
    EXPECT_TRUE(FramesUntil([&] { return Shown(Control("UnitInfo")); }));
    EXPECT_EQ(Control("TypeName").GetText(), "Scroll of the messenger");
    EXPECT_FALSE(Shown(Control("CommandBar")));

    kaRenderableUnit& soldier = *FindOwn("Soldier");
    ASSERT_TRUE(Select(soldier));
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
    // A spot that the side cannot see refuses the scroll, and the order waits for another spot.
    const int16_t farX = by.x < 32 ? 58 : 5, farY = by.y < 32 ? 58 : 5;
    ASSERT_TRUE(Session().IsFogEnabled());
    ASSERT_EQ(Session().GetVisibility(farY, farX), 0);
    ClickCell(farX, farY);
    EXPECT_EQ(application->GetMapClickTarget(), &WK_UI::OnMapClickUseScroll);
    EXPECT_TRUE(Told(kUnseenSpot));
    ClickCell(by.x + 4, by.y + 2);
    EXPECT_EQ(application->GetMapClickTarget(), nullptr);
    ASSERT_TRUE(FramesUntil([&] { return FindOwn("MessengerAngel") != nullptr; })) << Roster();
    EXPECT_TRUE(FramesUntil([&] { return !Shown(slot); })) << "the scroll is read";
}

} // namespace
} // namespace Tests
