// The minimap: the whole map's picture under the fog of war, with a marker for each unit and the pings
// that the game posts. A primary click or drag centres the camera on that point of the map; every click
// also reaches the game as an event whose param3 packs the position in the minimap (x in the low 16 bits,
// y in the high 16 bits), which the render record's screen-to-map matrix turns into a map point.
//
// The window's render data holds a pointer to its MiniMapRenderData, which lives as long as the window.
#pragma once

#include "Engine/Api/UI/IWindow.h"
#include "Engine/Api/wkGeometry.h"
#include "Engine/Api/wkMatrix.h"

#include <cstdint>
#include <vector>

class wkICamera;
class wkIWorld;

namespace WK_UI {

// A ping on the minimap, posted to the window manager for the minimap window: param3 packs the cell in
// tenths, ((y × 10) & 0xFFFF) << 16 | ((x × 10) & 0xFFFF); param4 is the ping id.
inline constexpr int32_t kEventMiniMapPing = 29;
inline constexpr int32_t kPingUnderAttack = 1;

enum MiniMapMarkerKind : uint32_t {
    kMarkerUnit = 0,
    kMarkerBuilding = 1,
};

struct MiniMapMarker {
    float x = 0.0f; // world position of the unit's model
    float y = 0.0f;
    float z = 0.0f;
    uint32_t colour = 0xFFFFFFFF; // ARGB
    float size = 1.0f;            // 1, 2 or 3
    uint32_t kind = kMarkerUnit;
};

// What lies under the markers: the map's picture over `mapSize` cells, and the world whose fog of war
// covers it (null shows the map unfogged).
struct MiniMapImage {
    TextureRenderData map;
    wkMapSize mapSize;
    const wkIWorld* fog = nullptr;
};

struct MiniMapRenderData {
    std::vector<MiniMapMarker> markers;
    MiniMapImage image;
    // Row vectors: (x, y, 0, 1) in minimap pixels from its top left gives (world z, world x, 0, 1).
    // The minimap keeps it up to date with its size and the map's.
    wkMatrix screenToMap;
};

class IMiniMap : public virtual IWindow {
public:
    virtual MiniMapRenderData& GetMiniMapData() = 0;
    // The camera that a primary click moves; null leaves the camera alone.
    virtual void SetCamera(wkICamera* camera) = 0;
    // The pings still showing.
    virtual uint32_t GetPingCount() const = 0;
};

} // namespace WK_UI
