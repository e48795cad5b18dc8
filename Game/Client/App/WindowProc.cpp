// The main window's events, as the main loop hands them over: mouse and keys to the interface's windows
// and the engine's queues, focus to the core, a new size to the camera.
#include "Game/Client/App/WinMain.h"

#include "Engine/Api/wkICamera.h"
#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIGraphicsDevice.h"
#include "Engine/Api/wkIPicker.h"
#include "Engine/Api/wkIWindowManager.h"
#include "Platform/Window.h"
#include "Stockpile/CfgVar.h"

Cfg::Var<bool> sys_restrict_mouse_movement(
    "sys_restrict_mouse_movement", true,
    "Enable/Disable restriction of mouse movement outside client window rectangle, to prevent game area "
    "pointer leaving. Main purpose is to fixing undesired behaviour of game mouse in multimonitor systems");

namespace {

// Platform::WindowEvent's button numbers.
enum WindowButton : int32_t { ButtonLeft = 1, ButtonMiddle = 2, ButtonRight = 3 };

// The mouse queue's codes for the three things one button can report.
struct ButtonCodes {
    int32_t up, down, doubleClick;
};

// Another button number, such as 4, gives false and leaves codes untouched; OnMouse then queues
// nothing for it.
bool FindButtonCodes(int32_t button, ButtonCodes& codes) {
    switch (button) {
    case ButtonLeft:
        codes = {MouseLeftUp, MouseLeftDown, MouseLeftDouble};
        return true;
    case ButtonRight:
        codes = {MouseRightUp, MouseRightDown, MouseRightDouble};
        return true;
    case ButtonMiddle:
        codes = {MouseMiddleUp, MouseMiddleDown, MouseMiddleDouble};
        return true;
    }
    return false;
}

// Reads back the pointer that WinMain stored in the setting. It is null before that and again
// during shutdown, so callers must test it.
Platform::Window* MainWindow() {
    auto* handle = Cfg::FindVar<Cfg::WindowHandle>("sys_window_handle");
    return handle ? static_cast<Platform::Window*>(handle->Value().native) : nullptr;
}

// The interface's windows see the pointer first; the mouse queue itself leaves out what lands on them.
void ToWindows(const Platform::WindowEvent& event) {
    wkIWindowManager* windows = g_core->GetWindowManager();
    if (!windows)
        return;
    // Wheel events are passed on at the position of the last move or button event, which these
    // keep between calls; it is 0, 0 until one arrives.
    static int32_t lastX = 0;
    static int32_t lastY = 0;
    switch (event.type) {
    case Platform::WindowEventType::MouseMove:
        lastX = event.x;
        lastY = event.y;
        windows->OnMouseMove(event.x, event.y);
        break;
    case Platform::WindowEventType::MouseButton:
        lastX = event.x;
        lastY = event.y;
        // The move goes first, so the windows know the pointer's position before the click
        // arrives.
        windows->OnMouseMove(event.x, event.y);
        // The middle button stops here for the windows; OnMouse still queues it.
        if (event.button == ButtonLeft || event.button == ButtonRight)
            windows->OnMouseButton(event.button == ButtonLeft ? kMousePrimary : kMouseSecondary, event.down,
                                   event.x, event.y);
        break;
    case Platform::WindowEventType::MouseWheel:
        windows->OnMouseWheel(event.button, lastX, lastY);
        break;
    case Platform::WindowEventType::Key:
        // Windows hear of presses only, while WindowProc gives the keyboard both presses and
        // releases.
        if (event.down)
            windows->OnWindowKey(event.button, false, false);
        break;
    case Platform::WindowEventType::Text:
        windows->OnWindowText(event.text);
        break;
    default:
        break;
    }
}

void OnMouse(const Platform::WindowEvent& event) {
    ToWindows(event);
    wkIMouse* mouse = g_core->GetMouse();
    // Without a mouse queue the windows have still had the event.
    if (!mouse)
        return;
    switch (event.type) {
    case Platform::WindowEventType::MouseMove:
        mouse->OnMouseMove(event.x, event.y, 0);
        break;
    case Platform::WindowEventType::MouseButton:
        if (ButtonCodes codes; FindButtonCodes(event.button, codes)) {
            // Puts the pointer's position into the queue ahead of the button code, which carries
            // no coordinates.
            mouse->OnMouseMove(event.x, event.y, 0);
            // A release is tested first, so it gives the up code even if the event is also marked
            // as a double click.
            mouse->OnMouseEvent(!event.down         ? codes.up
                                : event.doubleClick ? codes.doubleClick
                                                    : codes.down,
                                0);
        }
        break;
    case Platform::WindowEventType::MouseWheel:
        // For the wheel, button holds a signed number of notches rather than a button: 2 is queued
        // as twice kMouseWheelNotch.
        mouse->OnMouseEvent(MouseWheel, event.button * kMouseWheelNotch);
        break;
    default:
        break;
    }
}

void OnResize() {
    if (wkIPicker* picker = g_core->GetPicker())
        picker->Reset();
    // Stands before the early return, so the confinement is renewed in full screen too.
    ClipCursorToWindow(true);
    const auto* fullscreen = Cfg::FindVar<bool>("r_fullscreen");
    wkIGraphicsDevice* device = g_core->GetGraphicsDevice();
    // The camera's aspect follows the window only in windowed mode: 1280 by 720 gives about 1.78.
    // In full screen, or without the setting, it is left alone.
    if (!fullscreen || fullscreen->Value() || !device)
        return;
    Platform::Window* window = device->GetPresentationWindow();
    wkICamera* camera = device->GetCamera();
    // A minimised window has no height and so no aspect ratio.
    if (window && camera && window->GetHeight() > 0)
        camera->SetAspect(static_cast<float>(window->GetWidth()) / static_cast<float>(window->GetHeight()));
}

void OnFocus(bool gained) {
    // The main loop reads this state through IsActive and sleeps half a second a pass while it is
    // false.
    g_core->SetActive(gained);
    // Confining needs no test here, as ClipCursorToWindow checks the setting itself; it does not
    // do so for a release, hence the test in the other branch.
    if (gained)
        ClipCursorToWindow(true);
    else if (sys_restrict_mouse_movement && MainWindow())
        ClipCursorToWindow(false);
}

} // namespace

bool WindowProc(const Platform::WindowEvent& event) {
    // Tested ahead of the pointers below, so a close ends the loop even without a core or an
    // application.
    if (event.type == Platform::WindowEventType::Close)
        return false;
    // Other events are dropped until both objects exist, and true keeps the loop going.
    if (!g_core || !g_main)
        return true;
    switch (event.type) {
    case Platform::WindowEventType::Resize:
        OnResize();
        break;
    case Platform::WindowEventType::Focus:
        // For a focus event, down means that the focus was gained.
        OnFocus(event.down);
        break;
    case Platform::WindowEventType::Text:
        // Typed text goes to the windows alone and never enters the keyboard queue.
        ToWindows(event);
        break;
    case Platform::WindowEventType::Key:
        // What the windows do with the key is not asked, so the keyboard receives it in either
        // case.
        ToWindows(event);
        if (wkIKeyboard* keyboard = g_core->GetKeyboard())
            keyboard->OnWindowKey(event.button, event.down);
        break;
    // Event types that are not the mouse's also land here, and the switches in ToWindows and
    // OnMouse ignore them.
    default:
        OnMouse(event);
        break;
    }
    return true;
}

void ClipCursorToWindow(bool confine) {
    Platform::Window* window = MainWindow();
    if (!window)
        return;
    // Letting go does not depend on the setting, so a confined pointer can be freed after it was
    // turned off.
    if (!confine)
        window->ConfineCursor(false);
    else if (sys_restrict_mouse_movement)
        window->ConfineCursor(true);
}
