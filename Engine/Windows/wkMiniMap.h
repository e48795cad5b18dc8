// The minimap control: draws the map's picture, the fog of war over it by cell, the unit markers and
// the pings, and turns the player's clicks into camera moves and events for the game.
#pragma once

#include "Engine/Api/UI/IMiniMap.h"
#include "Engine/Windows/wkWindow.h"

#include <vector>

class wkMiniMap : public wkWindow, public WK_UI::IMiniMap {
public:
    static constexpr uint32_t kPingMs = 3000;     // how long a ping shows
    static constexpr uint32_t kPingPulseMs = 750; // one ring growing from the point
    static constexpr int32_t kPingRadius = 12;    // pixels at scale 1, the ring at its widest
    static constexpr int32_t kMarkerSide = 2;     // pixels at scale 1 for a marker of size 1
    static constexpr uint32_t kUnseenFog = 0xFF000000;
    static constexpr uint32_t kVisitedFog = 0x90000000;
    static constexpr uint32_t kBuildingFrame = 0xFF101418;

    wkMiniMap(wkWindowContext& context, std::string name, int32_t id);

    WK_UI::MiniMapRenderData& GetMiniMapData() override { return data; }
    void SetCamera(wkICamera* value) override { camera = value; }
    uint32_t GetPingCount() const override { return static_cast<uint32_t>(pings.size()); }

    int32_t SendMessage(WK_UI::Message& message) override;
    void OnPress(int32_t button, int32_t x, int32_t y) override;
    void OnDrag(int32_t x, int32_t y) override;
    void OnRelease(int32_t button, int32_t x, int32_t y, bool inside) override;
    void OnDoubleClick(int32_t button) override;
    void Tick() override;
    void DrawSelf(wkIWindowPainter& painter, const WK_UI::Rect& screen) const override;
    std::shared_ptr<wkWindow> Clone(int32_t newId) const override;

private:
    struct Ping {
        float cellX, cellY;
        int32_t id;
        uint32_t startMs;
    };

    void UpdateScreenToMap();
    // The position in the minimap, packed as the game's events carry it.
    int32_t PackLocal(int32_t screenX, int32_t screenY) const;
    void CentreCamera(int32_t screenX, int32_t screenY);
    void DrawFog(wkIWindowPainter& painter, const WK_UI::Rect& screen) const;
    void DrawMarkers(wkIWindowPainter& painter, const WK_UI::Rect& screen) const;
    void DrawPings(wkIWindowPainter& painter, const WK_UI::Rect& screen) const;

    WK_UI::MiniMapRenderData data;
    wkICamera* camera = nullptr;
    std::vector<Ping> pings;
    int32_t lastPosition = 0; // packed, of the latest press
    bool dragging = false;
};
