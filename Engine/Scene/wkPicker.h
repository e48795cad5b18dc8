// The core's picker (wkIPicker) over the device's window, camera and the world.
#pragma once

#include "Engine/Api/wkIPicker.h"

class wkGraphicsDevice;
class wkIWorld;

class wkPicker final : public wkIPicker {
public:
    // Both must outlive the picker.
    wkPicker(wkGraphicsDevice& device, const wkIWorld& world);

    void ScreenToWorld(int32_t windowX, int32_t windowY, float& px, float& py) const override;
    bool GroundPointAt(float px, float py, wkPoint3& point) const override;
    void Reset() override;

private:
    wkGraphicsDevice& device;
    const wkIWorld& world;
    float scaleX = 1, scaleY = 1; // device pixels a window pixel
};
