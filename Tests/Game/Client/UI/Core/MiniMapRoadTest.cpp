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

} // namespace
} // namespace Tests
