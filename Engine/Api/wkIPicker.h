// The picker: from the mouse's place in the window to the device's pixels, and from those to the ground.
#pragma once

#include "Engine/Api/wkGeometry.h"

#include <cstdint>

class wkIPicker {
public:
    // The device pixel under a point in window pixels; the two differ when the window's size and the
    // picture's do.
    virtual void ScreenToWorld(int32_t windowX, int32_t windowY, float& px, float& py) const = 0;
    // The ground point under a device pixel; false when the view there runs above the horizon.
    virtual bool GroundPointAt(float px, float py, wkPoint3& point) const = 0;
    // Reads the window's size again, after it changed.
    virtual void Reset() = 0;

protected:
    virtual ~wkIPicker() = default;
};
