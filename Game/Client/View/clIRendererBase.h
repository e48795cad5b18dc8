// A renderer draws and drives one of the program's screens: the game view, the main menu over its
// background video, or the cinematics. clMain owns the current one, updates and draws it once a frame
// and swaps in a requested one only at the frame's end.
#pragma once

#include <cstdint>

class clIRendererBase {
public:
    // The kinds that clMain::SetRenderer builds; 0 is no renderer.
    enum Type : int32_t {
        TypeNone = 0,
        TypeGame = 1,
        TypeMainMenu = 2,
        TypeCinematics = 3,
    };

    clIRendererBase() = default;
    virtual ~clIRendererBase() = default;
    clIRendererBase(const clIRendererBase&) = delete;
    clIRendererBase& operator=(const clIRendererBase&) = delete;

    // Draws one frame, between the device's BeginFrame and EndFrame.
    virtual void Render() = 0;
    // Per-frame logic and input; false asks the program to end.
    virtual bool Update() = 0;
    virtual int GetType() const = 0;
};
