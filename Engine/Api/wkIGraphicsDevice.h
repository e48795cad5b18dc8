// The graphics device: the scene's entities, and with a window the drawing.
//
// The core has a windowless device from the start, which only makes entities (for the server). The
// program asks the core for a device with a window (wkICore::CreateGraphicsDevice); from then on that
// one is the core's device. Whoever draws holds the device's OpenGL context from BeginFrame to
// EndFrame; the core's context (wkICore::GetContext) hands it to another thread and back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class wkICamera;
class wkIEffectManager;
class wkIEntityFactory;
class wkIOverlay;
class wkIFont;
class wkIBufferManager;
class wkIMaterialManager;
class wkITexture;
class wkITextureManager;
class wkIEntity;

namespace Platform {
class Window;
}

// Results of Init and BeginFrame.
enum wkDeviceResult : int32_t {
    kDeviceOk = 0,
    kDeviceNoWindow = -1,  // a windowless device draws nothing
    kDeviceNoContext = -2, // another thread holds the context
};

// A width or height of 0 takes the size and the full-screen choice from the settings r_width,
// r_height and r_fullscreen, which the engine registers.
struct wkDeviceSettings {
    uint32_t width = 0;
    uint32_t height = 0;
    bool fullscreen = false;
    bool hidden = false; // never shown: for tests and tools that read pixels back
    bool vsync = true;
};

// A full-screen picture size that the display offers.
struct wkDisplayMode {
    uint32_t width = 0;
    uint32_t height = 0;
};

// Post effects by name (wkIPostEffects.h); a name the device does not know is refused.
inline constexpr const char* kPostEffectNames[] = {"bloom", "motion_blur", "gray_scale", "sobel",
                                                   "sobel_and_base"};

class wkIGraphicsDevice {
public:
    // Makes scene entities from model names; works without a window.
    virtual wkIEntityFactory* GetEntityFactory() = 0;
    // The particle effects; there with or without a window.
    virtual wkIEffectManager* GetEffectManager() = 0;

    virtual bool HasWindow() const = 0;
    // Readies the drawing for the window that the device presents to, at the window's present size:
    // kDeviceOk; kDeviceNoWindow for any other window or without one; kDeviceNoContext when the calling
    // thread does not hold the context.
    virtual int32_t Init(Platform::Window* window) = 0;
    // Whether a frame begun now on the calling thread could not draw, because another thread holds the
    // context; true without a window.
    virtual bool IsDrawBlocked() const = 0;
    // Whether the window shows nothing (it is minimised), so drawing may wait; true without a window.
    virtual bool IsDrawSuspended() const = 0;
    // Clears the picture; kDeviceOk when drawing may begin.
    virtual int32_t BeginFrame(uint32_t flags) = 0;
    // Applies the post effects and presents the picture.
    virtual void EndFrame() = 0;
    // Device pixels.
    virtual uint32_t GetWidth() const = 0;
    virtual uint32_t GetHeight() const = 0;
    // Null without a window.
    virtual wkICamera* GetCamera() = 0;
    // What the frame draws over the scene when it ends; null without a window.
    virtual wkIOverlay* GetOverlay() = 0;
    // The materials by name (wkIMaterial.h); null without a window.
    virtual wkIMaterialManager* GetMaterialManager() = 0;
    // The dynamic vertex and index buffers by id (wkIBufferManager.h); null without a window.
    virtual wkIBufferManager* GetBufferManager() = 0;
    // Textures by name (wkITexture.h), which the overlay draws as sprites; null without a window.
    virtual wkITextureManager* GetTextureManager() = 0;
    // Puts a texture of the texture manager, or none, on a texture stage (0 to 7), which the materials
    // that sample that stage read (wkIMaterial.h); false past the last stage or without a window.
    virtual bool SetTexture(uint32_t stage, wkITexture* texture) = 0;
    // The font of that name ("arial", "tahoma") at a height of `size` pixels, kept by the device; null
    // without a window or for a font it cannot open, with one log record that names it.
    virtual wkIFont* GetFont(const std::string& name, uint32_t size) = 0;

    // The picture drawn so far, as RGBA rows from the top; false without a window.
    virtual bool ReadPixels(std::vector<uint8_t>& rgba) = 0;

    // The sizes that the window's display offers, each once; none without a window.
    virtual std::vector<wkDisplayMode> GetDisplayModes() const = 0;

    // The window that the device presents to, whose events the program's main loop reads; null without
    // a window.
    virtual Platform::Window* GetPresentationWindow() = 0;

protected:
    virtual ~wkIGraphicsDevice() = default;
};
