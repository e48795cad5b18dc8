// The graphics device of a core without a window: it makes scene entities, with their bounding boxes,
// for the server and for tools.
#pragma once

#include "Engine/Api/wkIGraphicsDevice.h"

#include "wkModelEntityFactory.h"

class wkHeadlessDevice final : public wkIGraphicsDevice {
public:
    // The resolver of the data folder; it must outlive the device.
    explicit wkHeadlessDevice(const wkPathResolver& data) : factory(data) {}

    wkIEntityFactory* GetEntityFactory() override { return &factory; }
    wkIEffectManager* GetEffectManager() override { return effectManager; }
    // The core's effect manager, which outlives the device.
    void SetEffectManager(wkIEffectManager* manager) { effectManager = manager; }

    // Without a window there is nothing to draw on.
    bool HasWindow() const override { return false; }
    int32_t Init(Platform::Window*) override { return kDeviceNoWindow; }
    bool IsDrawBlocked() const override { return true; }
    bool IsDrawSuspended() const override { return true; }
    int32_t BeginFrame(uint32_t) override { return kDeviceNoWindow; }
    void EndFrame() override {}
    uint32_t GetWidth() const override { return 0; }
    uint32_t GetHeight() const override { return 0; }
    wkICamera* GetCamera() override { return nullptr; }
    wkIOverlay* GetOverlay() override { return nullptr; }
    wkIMaterialManager* GetMaterialManager() override { return nullptr; }
    wkIBufferManager* GetBufferManager() override { return nullptr; }
    wkITextureManager* GetTextureManager() override { return nullptr; }
    bool SetTexture(uint32_t, wkITexture*) override { return false; }
    wkIFont* GetFont(const std::string&, uint32_t) override { return nullptr; }
    bool ReadPixels(std::vector<uint8_t>&) override { return false; }
    std::vector<wkDisplayMode> GetDisplayModes() const override { return {}; }
    Platform::Window* GetPresentationWindow() override { return nullptr; }

    // Ends a game: the models read for it are read again when next asked for.
    void Reset() { factory.Forget(); }

private:
    wkModelEntityFactory factory;
    wkIEffectManager* effectManager = nullptr;
};
