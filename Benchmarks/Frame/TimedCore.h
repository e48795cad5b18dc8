// The engine core as the program sees it, with a watch on its drawing: every call goes to the real core,
// and the graphics device it hands out times each frame from BeginFrame to EndFrame on the thread that
// made it, the thread of the game's frames.
#pragma once

#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIGraphicsDevice.h"
#include "Engine/Api/wkIMap.h"

#include <chrono>
#include <memory>
#include <thread>

// Stands in for the real device. It notes the steady clock at BeginFrame and adds the difference
// to drawSeconds at EndFrame, passing the other calls on unchanged. The result is wall time, so
// waits inside a frame count as well as work.
class TimedDevice final : public wkIGraphicsDevice {
public:
    // The constructing thread becomes the owner for good, so the wrapper has to be made on the
    // thread that draws the frames. Frames from another thread still reach the real device but add
    // nothing to the sum.
    explicit TimedDevice(wkIGraphicsDevice& device) : device(device), owner(std::this_thread::get_id()) {}

    // Seconds spent drawing since the last call.
    double TakeDrawSeconds();
    // TimedCore compares this address with the core's current device to see whether the wrapper
    // still fits.
    wkIGraphicsDevice& Inner() { return device; }

    wkIEntityFactory* GetEntityFactory() override { return device.GetEntityFactory(); }
    wkIEffectManager* GetEffectManager() override { return device.GetEffectManager(); }
    bool HasWindow() const override { return device.HasWindow(); }
    int32_t Init(Platform::Window* window) override { return device.Init(window); }
    bool IsDrawBlocked() const override { return device.IsDrawBlocked(); }
    bool IsDrawSuspended() const override { return device.IsDrawSuspended(); }
    int32_t BeginFrame(uint32_t flags) override;
    void EndFrame() override;
    uint32_t GetWidth() const override { return device.GetWidth(); }
    uint32_t GetHeight() const override { return device.GetHeight(); }
    wkICamera* GetCamera() override { return device.GetCamera(); }
    wkIOverlay* GetOverlay() override { return device.GetOverlay(); }
    wkIMaterialManager* GetMaterialManager() override { return device.GetMaterialManager(); }
    wkIBufferManager* GetBufferManager() override { return device.GetBufferManager(); }
    wkITextureManager* GetTextureManager() override { return device.GetTextureManager(); }
    bool SetTexture(uint32_t stage, wkITexture* texture) override {
        return device.SetTexture(stage, texture);
    }
    wkIFont* GetFont(const std::string& name, uint32_t size) override { return device.GetFont(name, size); }
    bool ReadPixels(std::vector<uint8_t>& rgba) override { return device.ReadPixels(rgba); }
    std::vector<wkDisplayMode> GetDisplayModes() const override { return device.GetDisplayModes(); }
    Platform::Window* GetPresentationWindow() override { return device.GetPresentationWindow(); }

private:
    using Clock = std::chrono::steady_clock;

    // Borrowed: the wrapper does not delete it, and the device has to outlive the wrapper's last
    // call.
    wkIGraphicsDevice& device;
    // BeginFrame and EndFrame check this before they touch the two fields below, so frames from
    // other threads cannot disturb the sum. TakeDrawSeconds makes no such check and belongs on
    // this thread too.
    std::thread::id owner;
    // Holds a single start, so a second BeginFrame before EndFrame would restart the measurement.
    Clock::time_point begun;
    // Frames of 10 ms and 15 ms leave 0.025 here. TakeDrawSeconds returns that and goes back to 0,
    // so a call just before a measured stretch discards what came earlier.
    double drawSeconds = 0;
};

// Changes what the two graphics device methods return and forwards the rest. Code that asks the
// real core directly gets the bare device, and frames drawn through that are not timed.
class TimedCore final : public wkICore {
public:
    explicit TimedCore(wkICore& core) : core(core) {}

    // The timed device; null before CreateGraphicsDevice.
    TimedDevice* GetTimedDevice() { return timed.get(); }

    wkITimer* GetTimer() override { return core.GetTimer(); }
    wkIGraphicsDevice* GetGraphicsDevice() override;
    wkIGraphicsDevice* CreateGraphicsDevice(const wkDeviceSettings& settings, std::string& error) override;
    wkOwned<wkIReadFileStream> CreateReadFileStream() override { return core.CreateReadFileStream(); }
    wkOwned<wkIWriteFileStream> CreateWriteFileStream() override { return core.CreateWriteFileStream(); }
    wkOwned<wkIFile> GetFile() override { return core.GetFile(); }
    wkIFileSystem* GetFileSystem() override { return core.GetFileSystem(); }
    wkOwned<wkIMap> LoadMap(const std::string& file) override { return core.LoadMap(file); }
    wkIWorld* LoadClientMap(const std::string& file) override { return core.LoadClientMap(file); }
    wkIWorld* GetWorld() override { return core.GetWorld(); }
    wkIPicker* GetPicker() override { return core.GetPicker(); }
    wkIOverlay* GetOverlay() override { return core.GetOverlay(); }
    wkIBufferManager* GetBufferManager() override { return core.GetBufferManager(); }
    wkIPostEffects* GetPostEffects() override { return core.GetPostEffects(); }
    wkIInputCapture* GetInputCapture() override { return core.GetInputCapture(); }
    wkIDrawContext* GetContext() override { return core.GetContext(); }
    wkIIconManager* GetIconManager() override { return core.GetIconManager(); }
    wkIReactionRegistry* GetReactionRegistry() override { return core.GetReactionRegistry(); }
    wkIWindowLoader* GetWindowLoader() override { return core.GetWindowLoader(); }
    wkIWindowUnloader* GetWindowUnloader() override { return core.GetWindowUnloader(); }
    wkIWindowManager* GetWindowManager() override { return core.GetWindowManager(); }
    bool InitMouse() override { return core.InitMouse(); }
    wkIMouse* GetMouse() override { return core.GetMouse(); }
    bool InitKeyboard() override { return core.InitKeyboard(); }
    wkIKeyboard* GetKeyboard() override { return core.GetKeyboard(); }
    wkIVideoPlayer* GetVideoPlayer() override { return core.GetVideoPlayer(); }
    int32_t InitSound() override { return core.InitSound(); }
    int32_t GetSoundSystem(wkOwned<wkISoundSystem>& system) override { return core.GetSoundSystem(system); }
    bool IsActive() const override { return core.IsActive(); }
    void SetActive(bool active) override { core.SetActive(active); }
    // Leaves the wrapper alone: GetGraphicsDevice checks it against the core's device at each
    // call.
    void Reset() override { core.Reset(); }

private:
    wkICore& core;
    // Owned here, so a pointer to the timed device ends with this object, or earlier when
    // CreateGraphicsDevice wraps a different device.
    std::unique_ptr<TimedDevice> timed;
};
