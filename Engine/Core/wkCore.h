// The engine core object behind wkICore: one per process, shared by the program and the server.
#pragma once

#include "Engine/Api/wkICore.h"
#include "Engine/Audio/wkSoundSystem.h"
#include "Engine/Effects/wkEffectManager.h"
#include "Engine/Effects/wkParticleRenderer.h"
#include "Engine/Files/wkFileSystem.h"
#include "Engine/Files/wkStreamFolders.h"
#include "Engine/Graphics/wkGraphicsDevice.h"
#include "Engine/Input/wkInputCapture.h"
#include "Engine/Input/wkKeyboard.h"
#include "Engine/Input/wkMouse.h"
#include "Engine/Scene/wkPicker.h"
#include "Engine/Scene/wkScene.h"
#include "Engine/Video/wkVideoPlayer.h"
#include "Engine/Windows/wkOverlayPainter.h"
#include "Engine/Windows/wkWindowSystem.h"

#include "wkCoreTimer.h"
#include "wkHeadlessDevice.h"
#include "wkIconCatalogue.h"

#include <atomic>
#include <filesystem>
#include <memory>

class wkCore final : public wkICore {
public:
    struct Folders {
        std::filesystem::path data; // the game's data, read only
        std::filesystem::path user; // where the game writes; empty when there is none
    };

    explicit wkCore(const Folders& folders);
    ~wkCore() override;
    wkCore(const wkCore&) = delete;
    wkCore& operator=(const wkCore&) = delete;

    wkITimer* GetTimer() override { return &timer; }
    wkIGraphicsDevice* GetGraphicsDevice() override;
    wkIGraphicsDevice* CreateGraphicsDevice(const wkDeviceSettings& settings, std::string& error) override;

    // Streams and files refer to the core's folders: they must end before the core does.
    wkOwned<wkIReadFileStream> CreateReadFileStream() override;
    wkOwned<wkIWriteFileStream> CreateWriteFileStream() override;
    wkOwned<wkIFile> GetFile() override;
    wkIFileSystem* GetFileSystem() override { return &files; }

    wkOwned<wkIMap> LoadMap(const std::string& file) override;
    wkIWorld* LoadClientMap(const std::string& file) override;
    wkIWorld* GetWorld() override { return &scene; }
    wkIPicker* GetPicker() override { return picker.get(); }
    wkIOverlay* GetOverlay() override { return windowDevice ? windowDevice->GetOverlay() : nullptr; }
    wkIBufferManager* GetBufferManager() override {
        return windowDevice ? windowDevice->GetBufferManager() : nullptr;
    }
    wkIPostEffects* GetPostEffects() override {
        return windowDevice ? &windowDevice->PostEffects() : nullptr;
    }
    wkIInputCapture* GetInputCapture() override { return &inputCapture; }
    wkIDrawContext* GetContext() override { return windowDevice.get(); }
    wkIIconManager* GetIconManager() override { return &icons; }
    wkIReactionRegistry* GetReactionRegistry() override { return &windows.Registry(); }
    wkIWindowLoader* GetWindowLoader() override { return &windows.Loader(); }
    wkIWindowUnloader* GetWindowUnloader() override { return &windows.Manager(); }
    wkIWindowManager* GetWindowManager() override { return &windows.Manager(); }
    bool InitMouse() override;
    wkIMouse* GetMouse() override { return mouse.get(); }
    bool InitKeyboard() override;
    wkIKeyboard* GetKeyboard() override { return keyboard.get(); }
    wkIVideoPlayer* GetVideoPlayer() override { return &videos; }
    // The particle effects, which the graphics devices hand out.
    wkEffectManager& Effects() { return effects; }
    int32_t InitSound() override;
    int32_t GetSoundSystem(wkOwned<wkISoundSystem>& system) override;
    // InitSound on a device of the caller's, such as a loopback device.
    int32_t InitSound(std::unique_ptr<wkAudioDevice> output);
    bool IsActive() const override { return active; }
    void SetActive(bool on) override { active = on; }
    void Reset() override;

private:
    // Whether a drawn window of the interface lies under the point, in window pixels.
    bool InterfaceWindowAt(int32_t x, int32_t y);

    // Set from the main thread's window events, read by it.
    std::atomic<bool> active{true};
    wkCoreTimer timer;
    wkFileSystem files;
    wkStreamFolders streamFolders;
    wkHeadlessDevice device;
    wkIconCatalogue icons;
    std::unique_ptr<wkSoundSystem> sound;
    wkVideoPlayer videos;
    wkInputCapture inputCapture;
    std::unique_ptr<wkMouse> mouse;
    std::unique_ptr<wkKeyboard> keyboard;
    wkWindowSystem windows{files, timer};
    wkEffectManager effects;                         // before the scene, whose entities it follows
    wkScene scene;                                   // before the device that draws it, which goes first
    std::unique_ptr<wkParticleRenderer> particles;   // drawn in the window device's context
    std::unique_ptr<wkGraphicsDevice> windowDevice;  // null until CreateGraphicsDevice
    std::unique_ptr<wkOverlayPainter> windowPainter; // draws the interface's windows on the window device
    std::unique_ptr<wkPicker> picker;                // with the window device
};
