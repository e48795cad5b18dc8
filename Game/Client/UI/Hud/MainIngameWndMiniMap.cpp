// The in-game window's minimap and compass: unit markers in their owners' colours, the map's picture
// under the fog, move orders from clicks, pings, and the compass turned to the camera's heading.
#include "Engine/Api/wkDrawMath.h"
#include "Engine/Api/wkICamera.h"
#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIEntity.h"
#include "Engine/Api/wkIGraphicsDevice.h"
#include "Engine/Api/wkIWindowManager.h"
#include "Engine/Api/wkIWorld.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Client/UI/Hud/MainIngameWnd.h"
#include "Game/Client/Units/kaRenderableUnit.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Stockpile/CfgVar.h"

#include <algorithm>
#include <cmath>

namespace WK_UI {

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr float kUnitMarker = 1.0f;
constexpr float kVehicleMarker = 2.0f;
constexpr float kBuildingMarker = 3.0f;
constexpr uint8_t kNeutral = 0;
constexpr float kPingCellScale = 10.0f;
constexpr uint32_t kLowWord = 0xFFFF;
// The markers follow the units every this many tenths of a second.
constexpr int kMarkerPeriod = 4;

clClientHandler* Session() {
    return g_main ? g_main->GetClientHandler() : nullptr;
}

// The owner's colour, or its slot's default; a map's colour given without an alpha is opaque, as the
// player's circles and bars show it, or the markers in it would be invisible.
uint32_t MarkerColour(const clClientHandler& session, uint8_t owner) {
    if (owner >= clClientHandler::kPlayerSlots || !session.FindPlayer(owner))
        return kWhite;
    return session.GetPlayerColour(false, owner);
}

bool IsHidden(const kaRenderableUnit& unit) {
    const wkIEntity* model = unit.GetModel();
    return model && (model->GetProperty(kEntityHidden) != 0 || model->GetProperty(kEntityFogged) != 0);
}

// False for a unit that the minimap leaves out.
bool MakeMarker(const clClientHandler& session, const kaRenderableUnit& unit, MiniMapMarker& marker) {
    if (IsHidden(unit))
        return false;
    marker.kind = kMarkerUnit;
    if (unit.IsStatic()) {
        if (unit.GetSide() == kNeutral)
            return false;
        const kaUnitTemplate* unitTemplate = unit.GetTemplate();
        const bool scroll = unitTemplate && unitTemplate->isScroll;
        marker.size = scroll ? kUnitMarker : kBuildingMarker;
        marker.kind = scroll ? kMarkerUnit : kMarkerBuilding;
    } else {
        marker.size = unit.IsVehicle() && unit.GetSide() != kNeutral ? kVehicleMarker : kUnitMarker;
    }
    const wkPoint3 position = unit.GetEntityPosition();
    marker.x = position.x;
    marker.y = position.y;
    marker.z = position.z;
    marker.colour = MarkerColour(session, unit.GetOwner());
    return true;
}

bool FogEnabled() {
    const auto* fog = Cfg::FindVar<bool>("g_fow_enabled");
    return fog && fog->Value();
}

} // namespace

void MainIngameWnd::SetMinimapTexture(const MiniMapImage& image) {
    if (!miniMap)
        return;
    MiniMapImage& shown = miniMap->GetMiniMapData().image;
    shown.map = image.map;
    shown.mapSize = image.mapSize;
    OnDeviceReset();
}

bool MainIngameWnd::OnDeviceReset() {
    if (miniMap)
        miniMap->GetMiniMapData().image.fog = FogEnabled() ? g_core->GetWorld() : nullptr;
    return true;
}

void MainIngameWnd::UpdateMinimapMarkers() {
    const clClientHandler* session = Session();
    if (!g_core->GetTimer()->IsPeriodDue(kMarkerPeriod) || !miniMap || !session ||
        miniMap->GetProperty(kPropertyVisible) != 1)
        return;
    std::vector<MiniMapMarker>& markers = miniMap->GetMiniMapData().markers;
    markers.clear();
    for (const auto& [id, unit] : session->GetUnits()) {
        MiniMapMarker marker;
        if (unit && MakeMarker(*session, *unit, marker))
            markers.push_back(marker);
    }
}

int MainIngameWnd::OnMinimapClick(Message& message) {
    clClientHandler* session = Session();
    if (!miniMap || !session || message.param1 != miniMap->GetId())
        return 0;
    const auto packed = static_cast<uint32_t>(message.param3);
    const wkPoint3 click{static_cast<float>(packed & kLowWord), static_cast<float>(packed >> 16), 0.0f};
    const wkPoint4 map = wkTransform(click, miniMap->GetMiniMapData().screenToMap);
    // The matrix gives (world z, world x).
    session->RequestMove(map.y, map.x, 1, 0);
    return 1;
}

void MainIngameWnd::PingMap(int16_t x, int16_t y, int32_t pingId) {
    if (!miniMap)
        return;
    const auto tenthsX = static_cast<uint32_t>(static_cast<int32_t>(x * kPingCellScale));
    const auto tenthsY = static_cast<uint32_t>(static_cast<int32_t>(y * kPingCellScale));
    Message ping(kEventMiniMapPing, -1, 0,
                 static_cast<int32_t>(((tenthsY & kLowWord) << 16) | (tenthsX & kLowWord)), pingId);
    ping.SetWindow(miniMap);
    windowManager->PostMessage(ping);
}

void MainIngameWnd::UpdateCompass() {
    wkIGraphicsDevice* device = g_core->GetGraphicsDevice();
    wkICamera* camera = device ? device->GetCamera() : nullptr;
    const wkIWorld* world = g_core->GetWorld();
    if (!compass || !camera)
        return;
    wkPoint3 direction = camera->GetViewDirection();
    direction.y = 0.0f;
    const float length = std::sqrt(direction.x * direction.x + direction.z * direction.z);
    if (length <= 0.0f)
        return;
    // The view's angle from east toward north. The world's z grows southward, so north is -z.
    float angle = std::acos(std::clamp(direction.x / length, -1.0f, 1.0f));
    if (-direction.z < 0.0f)
        angle = -angle;
    if (world)
        angle += world->GetHeadingAngle();
    // A turn about the window's centre: x' = x cos - y sin, y' = x sin + y cos around it.
    const Rect rect = compass->GetScreenRect();
    const float cx = static_cast<float>(rect.x) + static_cast<float>(rect.width) * 0.5f;
    const float cy = static_cast<float>(rect.y) + static_cast<float>(rect.height) * 0.5f;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    compass->SetTransform({c, -s, cx - c * cx + s * cy, s, c, cy - s * cx - c * cy});
}

} // namespace WK_UI
