// The minimap of the sample layout over the shipped test map, drawn by the real device and read back:
// the map's picture where the fog has lifted, black where nobody has been, dimmed where somebody was,
// and a marker in its owner's colour where its unit stands.
#include "Engine/Api/UI/IMiniMap.h"
#include "Engine/Api/wkIMap.h"
#include "Engine/Api/wkIWindowLoader.h"
#include "Engine/Api/wkIWindowManager.h"
#include "Tests/Engine/Graphics/SceneFixture.h"

namespace Tests {
namespace {

class MiniMapPicture : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        if (HasFatalFailure())
            return;
        manager = core->GetWindowManager();
        ASSERT_TRUE(core->GetWindowLoader()->Load("UI/Samples/minimap.xml", root, 0, 0));
        manager->Show(root);
        map = dynamic_cast<WK_UI::IMiniMap*>(root->FindChild("MiniMap"));
        ASSERT_TRUE(map);
        size = world->GetMap()->GetSize();
        WK_UI::MiniMapImage& image = map->GetMiniMapData().image;
        image.map.image = "Textures/ground_grass.png"; // stands in for the map's own picture
        image.mapSize = size;
        image.fog = world;
        map->SetCamera(camera);
    }

    // Windows over the world, as the game draws a frame; the world-only frame before it lets the
    // fixture read the pixels afresh.
    void DrawInterface() {
        DrawFrame();
        manager->Update();
        manager->PostUpdate();
        ASSERT_EQ(device->BeginFrame(0), kDeviceOk);
        world->Draw(0.0f);
        manager->Draw();
        device->EndFrame();
    }

    // The screen pixel over a cell's centre.
    std::pair<int, int> OverCell(float cellX, float cellY) const {
        const WK_UI::Rect r = map->GetScreenRect();
        return {r.x + static_cast<int>((cellX + 0.5f) / static_cast<float>(size.width) * r.width),
                r.y + static_cast<int>((cellY + 0.5f) / static_cast<float>(size.height) * r.height)};
    }

    Rgb AtCell(float cellX, float cellY) {
        const auto [x, y] = OverCell(cellX, cellY);
        return MeanAround(x, y, 1);
    }

    static int Brightness(const Rgb& c) { return c.r + c.g + c.b; }

    wkIWindowManager* manager = nullptr;
    std::shared_ptr<WK_UI::IWindow> root;
    WK_UI::IMiniMap* map = nullptr;
    wkMapSize size;
};

TEST_F(MiniMapPicture, TheMapShowsWhereTheFogHasLiftedAndAMarkerWhereItsUnitStands) {
    const float centreX = static_cast<float>(size.width) * kWorldUnitsPerCell / 2.0f;
    const float centreZ = static_cast<float>(size.height) * kWorldUnitsPerCell / 2.0f;
    const float radius = static_cast<float>(size.width) * kWorldUnitsPerCell / 6.0f;
    const int32_t disc = world->AddVisibilityDisc(centreX, centreZ, radius);
    // An owner's marker a quarter of the way into the lit disc.
    map->GetMiniMapData().markers.push_back(
        {centreX + radius / 2.0f, 0.0f, centreZ, 0xFFFF0000, 3.0f, WK_UI::kMarkerUnit});
    DrawInterface();
    SaveScreenshot("windows_minimap_lit");

    const float cellX = static_cast<float>(size.width) / 2.0f;
    const float cellY = static_cast<float>(size.height) / 2.0f;
    const Rgb lit = AtCell(cellX - 2.0f, cellY);
    EXPECT_GT(lit.g, lit.r) << "the grass of the map's picture";
    EXPECT_GT(lit.g, 60);
    EXPECT_LT(Brightness(AtCell(1.0f, 1.0f)), 15) << "an unseen corner is black";
    const auto [mx, my] = OverCell(cellX + radius / kWorldUnitsPerCell / 2.0f - 0.5f, cellY - 0.5f);
    const Rgb marker = PixelAt(mx, my);
    EXPECT_GT(marker.r, 200);
    EXPECT_LT(marker.g, 60);

    // The disc moves away: where it was is visited, dimmer than lit but not black.
    world->MoveVisibilityDisc(disc, radius, radius);
    DrawInterface();
    SaveScreenshot("windows_minimap_visited");
    const Rgb visited = AtCell(cellX - 2.0f, cellY);
    EXPECT_LT(Brightness(visited), Brightness(lit) * 3 / 4);
    EXPECT_GT(Brightness(visited), 15);
    world->RemoveVisibilityDisc(disc);
}

} // namespace
} // namespace Tests
