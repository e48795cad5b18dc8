/*
 * Scales window pixels to device pixels, and finds the ground point under a pixel through the
 * camera's ray. The scales are taken in Reset, so a new window or device size counts only after
 * another Reset.
 */
#include "wkPicker.h"

#include "Engine/Api/wkIWorld.h"
#include "Engine/Graphics/wkGraphicsDevice.h"

wkPicker::wkPicker(wkGraphicsDevice& device, const wkIWorld& world) : device(device), world(world) {
    Reset();
}

void wkPicker::Reset() {
    Platform::Window& window = device.GetWindow();
    const uint32_t w = window.GetWindowWidth(), h = window.GetWindowHeight();
    // A window 800 wide on a device 1600 wide gives 2, so x 100 becomes 200; a zero size gives 1
    // and avoids the division.
    scaleX = w ? static_cast<float>(device.GetWidth()) / static_cast<float>(w) : 1.0f;
    scaleY = h ? static_cast<float>(device.GetHeight()) / static_cast<float>(h) : 1.0f;
}

void wkPicker::ScreenToWorld(int32_t windowX, int32_t windowY, float& px, float& py) const {
    px = static_cast<float>(windowX) * scaleX;
    py = static_cast<float>(windowY) * scaleY;
}

bool wkPicker::GroundPointAt(float px, float py, wkPoint3& point) const {
    wkPoint3 origin, direction;
    device.Camera().ScreenToRay(px, py, origin, direction);
    return world.RayToGround(origin, direction, point);
}
