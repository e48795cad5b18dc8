#include "Game/Client/View/DrawMousePointer.h"

#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIGraphicsDevice.h"
#include "Engine/Api/wkIOverlay.h"
#include "Engine/Api/wkIPicker.h"
#include "Game/Client/App/WinMain.h"
#include "Platform/Window.h"
#include "Stockpile/CfgVar.h"

namespace {

Cfg::Var<bool>
    cl_draw_our_mouse_cursor("cl_draw_our_mouse_cursor", false,
                             "Enable/Disable of the rendering of mouse pointer, beside of windows pointer");
Cfg::Var<unsigned> cl_our_mouse_cursor_size("cl_our_mouse_cursor_size", 32,
                                            "Size of the mouse pointer (w,h) in pixels");

// The texels as they are.
constexpr wkColour kNoTint = 0xFFFFFFFF;

} // namespace

clPointerRect MousePointerRect(int cursorX, int cursorY) {
    clPointerRect rect;
    if (wkIPicker* picker = g_core->GetPicker())
        picker->ScreenToWorld(cursorX, cursorY, rect.x, rect.y);
    rect.size = static_cast<float>(cl_our_mouse_cursor_size.Value());
    return rect;
}

bool DrawMousePointer(wkITexture* texture) {
    if (!cl_draw_our_mouse_cursor || !texture)
        return false;
    wkIGraphicsDevice* device = g_core->GetGraphicsDevice();
    wkIOverlay* overlay = device ? device->GetOverlay() : nullptr;
    wkIMouse* mouse = g_core->GetMouse();
    if (!overlay || !mouse)
        return false;
    if (Platform::Window* window = device->GetPresentationWindow())
        window->ShowCursor(false);
    const clPointerRect rect = MousePointerRect(mouse->GetX(), mouse->GetY());
    overlay->AddSprite(*texture, rect.x, rect.y, rect.size, rect.size, kNoTint);
    return true;
}
