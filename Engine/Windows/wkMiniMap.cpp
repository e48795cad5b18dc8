/*
 * Turns mouse input over the minimap into camera moves and click events, and keeps the list of
 * timed pings. Positions pass through PackLocal, which makes them relative to the window and joins
 * both axes in one integer, the form the fired events carry. CentreCamera unpacks that integer and
 * takes it through data.screenToMap, which is refreshed before each use because the window's
 * rectangle can change. A press starts a drag, and a release ends it and fires the click.
 */
#include "Engine/Windows/wkMiniMap.h"

#include "Engine/Api/wkICamera.h"
#include "Engine/Api/wkIWindowManager.h"
#include "Engine/Windows/wkWindowContext.h"

#include <algorithm>

namespace {

constexpr uint32_t kLow16 = 0xFFFF;
constexpr float kTenthsPerCell = 10.0f;

// Going through unsigned keeps a negative x out of the upper half: x 5 and y 3 give 0x00030005.
int32_t Pack(int32_t x, int32_t y) {
    return static_cast<int32_t>((static_cast<uint32_t>(y) & kLow16) << 16 |
                                (static_cast<uint32_t>(x) & kLow16));
}

} // namespace

wkMiniMap::wkMiniMap(wkWindowContext& context, std::string name, int32_t id)
    : wkWindow(context, std::move(name), id) {
    SetClickable(true);
    SetRenderData(&data);
}

void wkMiniMap::UpdateScreenToMap() {
    const WK_UI::Rect screen = GetScreenRect();
    const wkMapSize& size = data.image.mapSize;
    wkMatrix matrix;
    // A rectangle without area leaves these scales at zero instead of dividing by zero.
    matrix(0, 0) = 0.0f;
    matrix(1, 1) = 0.0f;
    matrix(2, 2) = 0.0f;
    if (screen.width > 0 && screen.height > 0) {
        // Minimap x runs along world z and minimap y along world x, the ground as seen from above with
        // the camera looking along z to the right; the result's first component is z, its second x.
        matrix(0, 0) =
            static_cast<float>(size.height) * kWorldUnitsPerCell / static_cast<float>(screen.width);
        matrix(1, 1) =
            static_cast<float>(size.width) * kWorldUnitsPerCell / static_cast<float>(screen.height);
    }
    data.screenToMap = matrix;
}

int32_t wkMiniMap::PackLocal(int32_t screenX, int32_t screenY) const {
    const WK_UI::Rect screen = GetScreenRect();
    // The inner max keeps the upper bound at 0 for an empty window, since std::clamp needs low <=
    // high.
    return Pack(std::clamp(screenX - screen.x, 0, std::max(0, screen.width - 1)),
                std::clamp(screenY - screen.y, 0, std::max(0, screen.height - 1)));
}

void wkMiniMap::CentreCamera(int32_t screenX, int32_t screenY) {
    if (!camera || data.image.mapSize.width == 0 || data.image.mapSize.height == 0)
        return;
    UpdateScreenToMap();
    const int32_t packed = PackLocal(screenX, screenY);
    const auto x = static_cast<float>(static_cast<uint32_t>(packed) & kLow16);
    const auto y = static_cast<float>(static_cast<uint32_t>(packed) >> 16);
    const wkMatrix& m = data.screenToMap;
    const float worldZ = x * m(0, 0) + y * m(1, 0) + m(3, 0);
    const float worldX = x * m(0, 1) + y * m(1, 1) + m(3, 1);
    camera->LookAt(worldX, worldZ);
}

void wkMiniMap::OnPress(int32_t button, int32_t x, int32_t y) {
    wkWindow::OnPress(button, x, y);
    // Stored before the button test, because OnDoubleClick gets no position and reports this one
    // for either button.
    lastPosition = PackLocal(x, y);
    if (button != kMousePrimary || !IsEnabledOnScreen())
        return;
    dragging = true;
    CentreCamera(x, y);
}

void wkMiniMap::OnDrag(int32_t x, int32_t y) {
    if (dragging)
        CentreCamera(x, y);
}

void wkMiniMap::OnRelease(int32_t button, int32_t x, int32_t y, bool inside) {
    dragging = false;
    lastPosition = PackLocal(x, y);
    if (!inside)
        return;
    // Handlers of the event may read data.screenToMap, so it must match the present rectangle
    // first.
    UpdateScreenToMap();
    // A reaction to the click may unload this window's layout.
    auto keep = shared_from_this();
    Fire(button == kMouseSecondary ? WK_UI::kEventSecondaryClick : WK_UI::kEventClick, 0, lastPosition);
}

void wkMiniMap::OnDoubleClick(int32_t button) {
    UpdateScreenToMap();
    Fire(button == kMouseSecondary ? WK_UI::kEventSecondaryDoubleClick : WK_UI::kEventDoubleClick, 0,
         lastPosition);
}

int32_t wkMiniMap::SendMessage(WK_UI::Message& message) {
    const bool forMe = !message.GetWindow() || message.GetWindow() == this;
    if (message.type != WK_UI::kEventMiniMapPing || !forMe)
        return wkWindow::SendMessage(message);
    const auto packed = static_cast<uint32_t>(message.param3);
    // Cells arrive in tenths: a low half of 125 is cell 12.5.
    pings.push_back({static_cast<float>(packed & kLow16) / kTenthsPerCell,
                     static_cast<float>(packed >> 16) / kTenthsPerCell, message.param4, Context().NowMs()});
    return 1;
}

void wkMiniMap::Tick() {
    wkWindow::Tick();
    UpdateScreenToMap();
    const uint32_t now = Context().NowMs();
    // The unsigned difference stays right when the millisecond counter wraps round.
    std::erase_if(pings, [now](const Ping& ping) { return now - ping.startMs >= kPingMs; });
}

std::shared_ptr<wkWindow> wkMiniMap::Clone(int32_t newId) const {
    auto copy = std::make_shared<wkMiniMap>(Context(), GetName(), newId);
    CopyInto(*copy);
    copy->data = data;
    copy->camera = camera;
    // The render data must point into the copy itself, or it would show, and outlive, the source's
    // data. The camera pointer is shared, and pings and drag state are not copied here.
    copy->SetRenderData(&copy->data);
    return copy;
}
