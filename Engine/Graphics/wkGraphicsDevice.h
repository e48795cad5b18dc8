// The graphics device with a window: the OpenGL context, the camera, and the frame. The frame is drawn
// into an off-screen picture, which the post-effect pass works on; EndFrame draws the overlay over it,
// keeps it for ReadPixels, and shows it.
#pragma once

#include "Engine/Api/wkIDrawContext.h"
#include "Engine/Api/wkIGraphicsDevice.h"
#include "Platform/Window.h"
#include "wkBufferManager.h"
#include "wkCamera.h"
#include "wkFont.h"
#include "wkGlShader.h"
#include "wkMaterialManager.h"
#include "wkOverlay.h"
#include "wkPostEffects.h"
#include "wkRenderTarget.h"
#include "wkTextureManager.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

class wkPathResolver;

class wkGraphicsDevice final : public wkIGraphicsDevice, public wkIDrawContext {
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
    int32_t Init(Platform::Window* window) override;
    bool IsDrawBlocked() const override;
    bool IsDrawSuspended() const override { return window->IsMinimised(); }
    int32_t BeginFrame(uint32_t flags) override;
    void EndFrame() override;
    uint32_t GetWidth() const override { return width; }
    uint32_t GetHeight() const override { return height; }
    wkICamera* GetCamera() override { return &camera; }
    wkIOverlay* GetOverlay() override { return &overlay; }
    wkIMaterialManager* GetMaterialManager() override { return &materials; }
    wkIBufferManager* GetBufferManager() override { return &buffers; }
    wkITextureManager* GetTextureManager() override { return textures.get(); }
    bool SetTexture(uint32_t stage, wkITexture* texture) override {
        return materials.SetStageTexture(stage, texture);
    }
    wkMaterialManager& Materials() { return materials; }
    wkIFont* GetFont(const std::string& name, uint32_t size) override;
    bool ReadPixels(std::vector<uint8_t>& rgba) override;
    std::vector<wkDisplayMode> GetDisplayModes() const override;

    // The context: whoever holds it may draw.
    bool Acquire() override;
    void Release() override;
    bool IsHeld() const override;

    Platform::Window* GetPresentationWindow() override { return window.get(); }
    Platform::Window& GetWindow() { return *window; }
    wkCamera& Camera() { return camera; }
    wkPostEffects& PostEffects() { return postEffects; }
    // A frame is being drawn on the calling thread.
    bool InFrame() const { return inFrame && IsHeld(); }
    // Binds the off-screen picture that the frame draws into.
    void BindSceneTarget() const { sceneTarget.Bind(); }

private:
    wkGraphicsDevice(std::unique_ptr<Platform::Window> window, wkIEntityFactory& factory);
    bool Start(const wkPathResolver& data, std::string& error);
    bool MakePictures(std::string& error);

    std::unique_ptr<Platform::Window> window;
    wkIEntityFactory& factory;
    wkIEffectManager* effectManager = nullptr;
    wkCamera camera;
    uint32_t width = 0, height = 0;
    wkRenderTarget sceneTarget;
    wkPostEffects postEffects;
    wkOverlay overlay;
    wkMaterialManager materials;
    wkBufferManager buffers;
    std::unique_ptr<wkTextureManager> textures;
    bool inFrame = false; // between BeginFrame and EndFrame
    uint64_t frames = 0;  // begun so far
    // Folded name and size -> the font, or null for one that cannot be opened, so that it is reported
    // once.
    std::map<std::pair<std::string, uint32_t>, std::unique_ptr<wkFont>> fonts;

    mutable std::mutex ownerMutex;
    std::optional<std::thread::id> owner; // the thread that holds the context
};
