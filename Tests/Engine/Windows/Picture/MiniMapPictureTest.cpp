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

    // The screen pixel over a cell's centre: the minimap runs along z to the right and along x downwards.
    std::pair<int, int> OverCell(float cellX, float cellY) const {
        const WK_UI::Rect r = map->GetScreenRect();
        return {r.x + static_cast<int>((cellY + 0.5f) / static_cast<float>(size.height) * r.width),
                r.y + static_cast<int>((cellX + 0.5f) / static_cast<float>(size.width) * r.height)};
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

TEST_F(MiniMapPicture, TheCompassTurnsWithItsTransform) {
    WK_UI::IWindow& compass = *root->FindChild("Compass");
    const WK_UI::Rect r = compass.GetScreenRect();
    const float cx = static_cast<float>(r.x) + static_cast<float>(r.width) * 0.5f;
    const float cy = static_cast<float>(r.y) + static_cast<float>(r.height) * 0.5f;
    const int needle = r.height * 3 / 10; // from the centre to the middle of the north half
    const auto isAccent = [](const Rgb& c) { return c.b > 180 && c.r < 140; };
    DrawInterface();
    EXPECT_TRUE(isAccent(PixelAt(static_cast<int>(cx), static_cast<int>(cy) - needle)));
    EXPECT_FALSE(isAccent(PixelAt(static_cast<int>(cx) + needle, static_cast<int>(cy))));

    // A quarter turn about its centre, as the game turns it to the camera: north points east.
    compass.SetTransform({0.0f, -1.0f, cx + cy, 1.0f, 0.0f, cy - cx});
    DrawInterface();
    SaveScreenshot("windows_compass_turned");
    EXPECT_TRUE(isAccent(PixelAt(static_cast<int>(cx) + needle, static_cast<int>(cy))));
    EXPECT_FALSE(isAccent(PixelAt(static_cast<int>(cx), static_cast<int>(cy) - needle)));
}

} // namespace
} // namespace Tests
