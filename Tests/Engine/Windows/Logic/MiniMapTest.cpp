#include "WindowsFixture.h"

#include "Engine/Api/UI/IMiniMap.h"
#include "Engine/Graphics/wkCamera.h"
#include "Engine/Windows/wkMiniMap.h"

namespace Tests {
namespace {

// A 64 x 32 cell map (640 x 320 world units) on the sample's 256 x 256 pixel minimap.
class MiniMap : public WindowsTest {
protected:
    static constexpr wkMapSize kMap{64, 32};

    MiniMap() {
        Record("Hud.MapClick");
        Record("Hud.MapOrder");
        root = Show("UI/Samples/minimap.xml");
        map = &Find<WK_UI::IMiniMap>(root, "MiniMap");
        map->GetMiniMapData().image.mapSize = kMap;
        camera.SetBounds(640.0f, 320.0f);
        // Low over the ground, where the view is small beside the map and may look near its edges.
        camera.SetPosition({320.0f, wkCamera::kMinHeight, 160.0f}, 0);
        map->SetCamera(&camera);
        Frame();
    }

    // The screen pixel over a world point: the ground seen from above, z to the right and x downwards.
    std::pair<int32_t, int32_t> Over(float x, float z) const {
        const WK_UI::Rect r = map->GetScreenRect();
        return {r.x + static_cast<int32_t>(z / 320.0f * static_cast<float>(r.width)),
                r.y + static_cast<int32_t>(x / 640.0f * static_cast<float>(r.height))};
    }

    // The map point that the game reads from a click's message.
    static std::pair<float, float> MapPoint(const WK_UI::Message& message, const wkMatrix& m) {
        const auto x = static_cast<float>(static_cast<uint32_t>(message.param3) & 0xFFFF);
        const auto y = static_cast<float>(static_cast<uint32_t>(message.param3) >> 16);
        const float z = x * m(0, 0) + y * m(1, 0) + m(3, 0);
        return {x * m(0, 1) + y * m(1, 1) + m(3, 1), z};
    }

    // Where the camera's line of sight meets the ground.
    glm::vec3 Ground() const {
        const glm::vec3 eye = camera.Eye();
        const glm::vec3 d = camera.Direction();
        return d.y < 0.0f ? eye + d * (eye.y / -d.y) : eye;
    }

    // The ground under the bottom right corner of the view (the camera's viewport is 1024 x 768).
    wkPoint3 NearRightCorner() const {
        wkPoint3 origin, direction;
        camera.ScreenToRay(1024.0f, 768.0f, origin, direction);
        const float t = origin.y / -direction.y;
        return {origin.x + direction.x * t, 0.0f, origin.z + direction.z * t};
    }

    std::shared_ptr<WK_UI::IWindow> root;
    WK_UI::IMiniMap* map = nullptr;
    wkCamera camera;
};

TEST_F(MiniMap, AClickCentresTheCameraThereAndTellsTheGame) {
    const auto [px, py] = Over(480.0f, 80.0f);
    EXPECT_TRUE(ClickAt(px, py));
    const glm::vec3 ground = Ground();
    EXPECT_NEAR(ground.x, 480.0f, 6.0f);
    EXPECT_NEAR(ground.z, 80.0f, 6.0f);

    ASSERT_EQ(Runs("Hud.MapClick"), 1);
    EXPECT_EQ(Last("Hud.MapClick").param1, 5201);
    const auto [x, z] = MapPoint(Last("Hud.MapClick"), map->GetMiniMapData().screenToMap);
    EXPECT_NEAR(x, 480.0f, 3.0f);
    EXPECT_NEAR(z, 80.0f, 3.0f);
}

TEST_F(MiniMap, DraggingKeepsTheCameraOnThePointerAndStopsAtTheMapsEdge) {
    const auto [fromX, fromY] = Over(100.0f, 100.0f);
    const auto [toX, toY] = Over(500.0f, 250.0f);
    manager.OnMouseMove(fromX, fromY);
    manager.OnMouseButton(kMousePrimary, true, fromX, fromY);
    manager.OnMouseMove(toX, toY);
    EXPECT_NEAR(Ground().x, 500.0f, 6.0f);
    EXPECT_NEAR(Ground().z, 250.0f, 6.0f);
    // Past the minimap's bottom edge the view stops where its near right corner meets the map's edge.
    manager.OnMouseMove(toX, toY + 400);
    EXPECT_NEAR(NearRightCorner().x, 640.0f, 0.5f);
    EXPECT_LT(Ground().x, 630.0f);
    const float stopped = Ground().x;
    manager.OnMouseButton(kMousePrimary, false, toX, toY + 400);
    manager.OnMouseMove(fromX, fromY);
    EXPECT_EQ(Ground().x, stopped) << "released, the pointer no longer moves the camera";
}

TEST_F(MiniMap, ASecondaryClickOrdersWithoutMovingTheCamera) {
    const wkPoint3 before = camera.GetPosition();
    const auto [px, py] = Over(100.0f, 300.0f);
    EXPECT_TRUE(ClickAt(px, py, kMouseSecondary));
    EXPECT_EQ(camera.GetPosition().x, before.x);
    EXPECT_EQ(camera.GetPosition().z, before.z);
    ASSERT_EQ(Runs("Hud.MapOrder"), 1);
    EXPECT_EQ(Last("Hud.MapOrder").type, WK_UI::kEventSecondaryClick);
    const auto [x, z] = MapPoint(Last("Hud.MapOrder"), map->GetMiniMapData().screenToMap);
    EXPECT_NEAR(x, 100.0f, 3.0f);
    EXPECT_NEAR(z, 300.0f, 3.0f);
    EXPECT_EQ(Runs("Hud.MapClick"), 0);
}

TEST_F(MiniMap, TheRenderDataPointsAtTheWindowsOwnRecord) {
    const auto* record = std::any_cast<WK_UI::MiniMapRenderData*>(map->GetRenderData());
    EXPECT_EQ(record, &map->GetMiniMapData());
}

TEST_F(MiniMap, MarkersAreDrawnWhereTheirUnitsStandInTheirColourAndSize) {
    auto& markers = map->GetMiniMapData().markers;
    markers.push_back({320.0f, 0.0f, 160.0f, 0xFF0000FF, 1.0f, WK_UI::kMarkerUnit});
    markers.push_back({64.0f, 0.0f, 32.0f, 0xFFFF7F00, 3.0f, WK_UI::kMarkerBuilding});
    markers.push_back({480.0f, 0.0f, 80.0f, 0xFF00FF00, 1.0f, WK_UI::kMarkerUnit});
    Frame();
    const WK_UI::Rect r = map->GetScreenRect();
    EXPECT_EQ(painter.FillOver({r.x + 128 - 1, r.y + 128 - 1, 2, 2}), 0xFF0000FFu);
    EXPECT_EQ(painter.FillOver({r.x + 25 - 3, r.y + 25 - 3, 6, 6}), 0xFFFF7F00u);
    // A quarter of the way along z and three quarters along x: a quarter across and three quarters down.
    EXPECT_EQ(painter.FillOver({r.x + 64 - 1, r.y + 192 - 1, 2, 2}), 0xFF00FF00u);
}

TEST_F(MiniMap, APingShowsAtItsCellUntilItsTimeIsUp) {
    WK_UI::Message ping(WK_UI::kEventMiniMapPing, -1, 0, (80 << 16) | 480, WK_UI::kPingUnderAttack);
    ping.SetWindow(map);
    manager.PostMessage(ping);
    Frame();
    ASSERT_EQ(map->GetPingCount(), 1u);
    // The ring is centred on cell (48, 8): a quarter across the minimap (z) and three quarters down (x).
    const WK_UI::Rect r = map->GetScreenRect();
    bool ringAtCell = false;
    for (const auto& op : painter.ops)
        if (op.kind == "frame" && op.rect.x + op.rect.width / 2 == r.x + 64 &&
            op.rect.y + op.rect.height / 2 == r.y + 192)
            ringAtCell = true;
    EXPECT_TRUE(ringAtCell);
    clock.Advance(wkMiniMap::kPingMs / 1000.0);
    Frame();
    EXPECT_EQ(map->GetPingCount(), 0u);
}

} // namespace
} // namespace Tests
