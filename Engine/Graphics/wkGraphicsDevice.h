// The graphics device with a window: the OpenGL context, the camera, and the frame. The scene is drawn
// into an off-screen picture; EndFrame runs the post effects on it, keeps what it presents for
// ReadPixels and motion blur, and shows it.
#pragma once

#include "Engine/Api/wkIGraphicsDevice.h"
#include "Platform/Window.h"
#include "wkBufferManager.h"
#include "wkCamera.h"
#include "wkFont.h"
#include "wkGlShader.h"
#include "wkMaterialManager.h"
#include "wkOverlay.h"
#include "wkRenderTarget.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

class wkPathResolver;

class wkGraphicsDevice final : public wkIGraphicsDevice {
public:
    static constexpr uint32_t kClearColour = 0xFF9DB8CF; // a hazy sky, ARGB

    // Null with `error` a sentence for the player: no display, or no OpenGL 3.3, or the shaders are
    // missing. The factory makes the scene's entities and must outlive the device.
    static std::unique_ptr<wkGraphicsDevice> Create(const wkDeviceSettings& settings,
                                                    const wkPathResolver& data, wkIEntityFactory& factory,
                                                    std::string& error);
    ~wkGraphicsDevice() override;

    wkIEntityFactory* GetEntityFactory() override { return &factory; }
    wkIEffectManager* GetEffectManager() override { return effectManager; }
    // The core's effect manager, which outlives the device.
    void SetEffectManager(wkIEffectManager* manager) { effectManager = manager; }
    bool HasWindow() const override { return true; }
    int32_t BeginFrame(uint32_t flags) override;
    void EndFrame() override;
    uint32_t GetWidth() const override { return width; }
    uint32_t GetHeight() const override { return height; }
    wkICamera* GetCamera() override { return &camera; }
    wkIOverlay* GetOverlay() override { return &overlay; }
    wkIMaterialManager* GetMaterialManager() override { return &materials; }
    wkIBufferManager* GetBufferManager() override { return &buffers; }
    wkIFont* GetFont(const std::string& name, uint32_t size) override;
    bool SetPostEffect(const std::string& name, bool on) override;
    bool IsPostEffectOn(const std::string& name) const override;
    bool ReadPixels(std::vector<uint8_t>& rgba) override;
    void ReleaseContext() override;
    bool AcquireContext() override;

    Platform::Window* GetPresentationWindow() override { return window.get(); }
    Platform::Window& GetWindow() { return *window; }
    wkCamera& Camera() { return camera; }
    // True when the calling thread holds the context.
    bool HoldsContext() const;
    // Binds the off-screen picture that the frame draws into.
    void BindSceneTarget() const { sceneTarget.Bind(); }

private:
    wkGraphicsDevice(std::unique_ptr<Platform::Window> window, wkIEntityFactory& factory);
    bool Start(const wkPathResolver& data, std::string& error);
    static std::optional<uint32_t> EffectBit(const std::string& name);

    std::unique_ptr<Platform::Window> window;
    wkIEntityFactory& factory;
    wkIEffectManager* effectManager = nullptr;
    wkCamera camera;
    uint32_t width = 0, height = 0;
    wkRenderTarget sceneTarget;
    wkRenderTarget presented[2]; // this frame's picture and the one before, for motion blur
    uint32_t current = 0;        // the index of the last presented picture
    std::unique_ptr<wkGlShader> post;
    wkOverlay overlay;
    wkMaterialManager materials;
    wkBufferManager buffers;
    bool inFrame = false; // between BeginFrame and EndFrame
    // Folded name and size -> the font, or null for one that cannot be opened, so that it is reported
    // once.
    std::map<std::pair<std::string, uint32_t>, std::unique_ptr<wkFont>> fonts;
    uint32_t effects = 0; // one bit per post effect, in the order of kPostEffectNames
    GLuint emptyVao = 0;

    mutable std::mutex ownerMutex;
    std::optional<std::thread::id> owner; // the thread that holds the context
};
