// The minimap's picture: map, fog, markers and pings, in that order from the bottom.
#include "Engine/Api/wkIWorld.h"
#include "Engine/Windows/wkMiniMap.h"
#include "Engine/Windows/wkWindowContext.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint32_t kPingColour = 0xFFFFE040;
constexpr uint32_t kAttackPingColour = 0xFFFF3030;
constexpr uint32_t kOpaqueImage = 0xFFFFFFFF;

// The screen pixel where a fraction 0..1 of the minimap's side falls.
int32_t Along(int32_t origin, int32_t side, float fraction) {
    // Neighbouring cells compute their common edge from the same fraction, so they meet without
    // gap or overlap: three cells over 100 pixels have edges at 0, 33, 66 and 100.
    return origin + static_cast<int32_t>(std::floor(fraction * static_cast<float>(side)));
}

// Zero stands for no fog at all, and DrawFog skips the rectangle for it.
uint32_t FogColour(wkFogState state) {
    switch (state) {
    case wkFogState::Unseen:
        return wkMiniMap::kUnseenFog;
    case wkFogState::Visited:
        return wkMiniMap::kVisitedFog;
    case wkFogState::Visible:
        break;
    }
    return 0;
}

} // namespace

void wkMiniMap::DrawSelf(wkIWindowPainter& painter, const WK_UI::Rect& screen) const {
    DrawBackground(painter, screen);
    // Markers and rings near the border reach past the minimap, so the clip cuts them; it must be
    // popped again before returning, or it would stay on for what the painter draws next.
    painter.PushClip(screen);
    if (!data.image.map.image.empty())
        painter.DrawImage(data.image.map, screen, Faded(kOpaqueImage));
    DrawFog(painter, screen);
    DrawMarkers(painter, screen);
    DrawPings(painter, screen);
    painter.PopClip();
}

// The ground seen from above with world z to the right and world x downwards: each row of the minimap
// is one column x of cells, drawn as runs of one state along z, so that an open map costs a few
// rectangles.
void wkMiniMap::DrawFog(wkIWindowPainter& painter, const WK_UI::Rect& screen) const {
    const wkMapSize& size = data.image.mapSize;
    if (!data.image.fog || size.width == 0 || size.height == 0)
        return;
    // The axes are swapped: the map's height in cells runs across the screen and its width runs
    // down.
    const auto across = static_cast<int32_t>(size.height);
    const auto down = static_cast<int32_t>(size.width);
    for (int32_t x = 0; x < down; ++x) {
        const int32_t top = Along(screen.y, screen.height, static_cast<float>(x) / down);
        const int32_t bottom = Along(screen.y, screen.height, static_cast<float>(x + 1) / down);
        for (int32_t start = 0; start < across;) {
            const wkFogState state = data.image.fog->GetFogState(x, start);
            int32_t end = start + 1;
            // The run grows while the state stays the same, and it holds at least one cell, so the
            // outer loop moves on each time.
            while (end < across && data.image.fog->GetFogState(x, end) == state)
                ++end;
            const uint32_t colour = FogColour(state);
            const int32_t left = Along(screen.x, screen.width, static_cast<float>(start) / across);
            const int32_t right = Along(screen.x, screen.width, static_cast<float>(end) / across);
            // With more cells than pixels some runs cover nothing: three cells over two pixels
            // have edges at 0, 0, 1 and 2, so the first is skipped.
            if (colour && bottom > top && right > left)
                painter.FillRect({left, top, right - left, bottom - top}, Faded(colour));
            start = end;
        }
    }
}

void wkMiniMap::DrawMarkers(wkIWindowPainter& painter, const WK_UI::Rect& screen) const {
    const wkMapSize& size = data.image.mapSize;
    if (size.width == 0 || size.height == 0)
        return;
    const float mapWidth = static_cast<float>(size.width) * kWorldUnitsPerCell;
    const float mapHeight = static_cast<float>(size.height) * kWorldUnitsPerCell;
    for (const WK_UI::MiniMapMarker& marker : data.markers) {
        // Converting a NaN or an infinity to an integer is undefined, so such a marker is left out
        // before Along sees it.
        if (!std::isfinite(marker.x) || !std::isfinite(marker.z))
            continue;
        // At least one pixel, so that a small marker stays visible at a low scale. A marker of
        // size 3 at scale 1.5 gets a side of 9 and begins 4 pixels before its centre.
        const int32_t side =
            std::max(1, static_cast<int32_t>(std::lround(marker.size * kMarkerSide * Scale())));
        const int32_t cx = Along(screen.x, screen.width, marker.z / mapHeight);
        const int32_t cy = Along(screen.y, screen.height, marker.x / mapWidth);
        const WK_UI::Rect spot{cx - side / 2, cy - side / 2, side, side};
        painter.FillRect(spot, Faded(marker.colour));
        if (marker.kind == WK_UI::kMarkerBuilding)
            painter.FrameRect(spot, Faded(kBuildingFrame), 1);
    }
}

// A ping is a ring that grows from its cell again and again until it ends.
void wkMiniMap::DrawPings(wkIWindowPainter& painter, const WK_UI::Rect& screen) const {
    const wkMapSize& size = data.image.mapSize;
    if (size.width == 0 || size.height == 0)
        return;
    const uint32_t now = Context().NowMs();
    const float widest = static_cast<float>(kPingRadius) * Scale();
    for (const Ping& ping : pings) {
        // The remainder restarts the ring every kPingPulseMs: 1125 ms after the start it is 375 of
        // 750, so the pulse is 0.5 and the radius at scale 1 is 6 pixels. Within kPingMs that
        // makes four rings.
        const float pulse = static_cast<float>((now - ping.startMs) % kPingPulseMs) / kPingPulseMs;
        const int32_t radius = std::max(2, static_cast<int32_t>(std::lround(widest * pulse)));
        // As with the markers, the cell's y goes across the screen and its x goes down.
        const int32_t cx = Along(screen.x, screen.width, ping.cellY / static_cast<float>(size.height));
        const int32_t cy = Along(screen.y, screen.height, ping.cellX / static_cast<float>(size.width));
        const uint32_t colour = ping.id == WK_UI::kPingUnderAttack ? kAttackPingColour : kPingColour;
        painter.FrameRect({cx - radius, cy - radius, 2 * radius, 2 * radius}, Faded(colour),
                          std::max(1, static_cast<int32_t>(std::lround(Scale()))));
    }
}
