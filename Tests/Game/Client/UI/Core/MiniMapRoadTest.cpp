// The minimap of the head-up display against the real server, with clicks alone: a click looks there,
// a right-click sends the selection there.
#include "CommandBarGame.h"

#include "Engine/Api/UI/IMiniMap.h"
#include "Engine/Api/wkICamera.h"
#include "Engine/Api/wkIGraphicsDevice.h"
#include "Engine/Api/wkIWorld.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/UI/Hud/MainIngameWnd.h"
#include "Game/Client/Units/kaRenderableUnit.h"
#include "Tests/Support/PrivateNetwork.h"

#include <cmath>

namespace Tests {
namespace {

const bool privateNetwork = UsePrivateNetwork();

class MiniMapClicks : public CommandBarGame {
protected:
    // The ground point in the middle of the screen, in cells.
    wkPoint3 LookedAt() const {
        wkPoint3 origin, direction, ground;
        core->GetGraphicsDevice()->GetCamera()->ScreenToRay(kWidth / 2.0f, kHeight / 2.0f, origin, direction);
        EXPECT_TRUE(core->GetWorld()->RayToGround(origin, direction, ground));
        return {ground.x / 10.0f, 0.0f, ground.z / 10.0f};
    }
};

TEST_F(MiniMapClicks, AClickLooksThereAndARightClickSendsTheSelectionThere) {
    kaRenderableUnit& soldier = *FindOwn("Soldier");
    ASSERT_TRUE(Select(soldier));
    WK_UI::IWindow& miniMap = Control("MiniMap");
    // The map is 64 cells square; the minimap's middle is its middle.
    Click(miniMap);
    Frames(10);
    const wkPoint3 seen = LookedAt();
    EXPECT_NEAR(seen.x, 32.0f, 3.0f);
    EXPECT_NEAR(seen.z, 32.0f, 3.0f);

    Click(miniMap, true);
    EXPECT_TRUE(FramesUntil([&] {
        const UnitCell at = soldier.GetCell();
        return std::abs(at.x - 32) <= 2 && std::abs(at.y - 32) <= 2;
    })) << "the soldier at "
        << soldier.GetCell().x << "," << soldier.GetCell().y;
}

TEST_F(MiniMapClicks, OffTheDiagonalAClickLooksAndARightClickSendsToTheCellUnderThePointer) {
    kaRenderableUnit& soldier = *FindOwn("Soldier");
    ASSERT_TRUE(Select(soldier));
    WK_UI::IWindow& miniMap = Control("MiniMap");
    // A quarter across and three quarters down the minimap of the 64-cell map (z to the right, x
    // downwards): cell (48, 16), north-east of the middle, whatever way the camera looks.
    core->GetGraphicsDevice()->GetCamera()->SetAngles({0.9f, 0.8f}, 1);
    Click(miniMap);
    Frames(10);
    const wkPoint3 before = LookedAt();
    ClickAt(miniMap, 0.25f, 0.75f);
    Frames(10);
    const wkPoint3 seen = LookedAt();
    EXPECT_GT(seen.x, before.x + 3.0f) << "the view moves east, as far as the map's edge lets it";
    EXPECT_LT(seen.z, before.z - 3.0f) << "and north";
    EXPECT_TRUE(core->GetGraphicsDevice()->GetCamera()->IsPointVisible({480.0f, 0.0f, 160.0f}))
        << "the cell is in view";

    ClickAt(miniMap, 0.25f, 0.75f, true);
    EXPECT_TRUE(FramesUntil([&] {
        const UnitCell at = soldier.GetCell();
        return std::abs(at.x - 48) <= 2 && std::abs(at.y - 16) <= 2;
    })) << "the soldier at "
        << soldier.GetCell().x << "," << soldier.GetCell().y;
}

} // namespace
} // namespace Tests
