/*
 * Builds the engine's parts and connects them with callbacks. The constructor sets up what works
 * without a window; CreateGraphicsDevice then adds the window, particles, picker and interface
 * painter, and InitMouse and InitKeyboard fail until it has succeeded. Sound is started separately
 * by InitSound. The callbacks capture the core and look up its parts when called, so they cope
 * with a window or sound system that comes later.
 */
#include "wkCore.h"

#include "Engine/Api/wkICamera.h"
#include "Engine/Api/wkIMap.h"
#include "Engine/Files/wkFile.h"
#include "Engine/Files/wkReadFileStream.h"
#include "Engine/Files/wkWriteFileStream.h"
#include "Engine/Windows/wkWindowSettings.h"
#include "Engine/World/wkMapLoader.h"
#include "Stockpile/CfgVar.h"
#include "Stockpile/Log.h"
#include "Stockpile/Scripting.h"

#include <algorithm>
#include <exception>
#include <system_error>

// Read when the window opens, so a change takes effect at the next start.
Cfg::Var<unsigned> r_width("r_width", 1024, "Width of the picture in pixels");
Cfg::Var<unsigned> r_height("r_height", 768, "Height of the picture in pixels");
Cfg::Var<bool> r_fullscreen("r_fullscreen", false, "The game fills the screen");

namespace {

// The smallest picture that the interface's layouts fit.
constexpr unsigned kMinWidth = 640;
constexpr unsigned kMinHeight = 480;

wkDeviceSettings FromSettings(wkDeviceSettings settings) {
    // One zero is enough to take all three values from the settings: 800 by 0 drops the 800 as
    // well. An r_width of 320 is raised to 640, while a size given by the caller is not raised.
    if (settings.width == 0 || settings.height == 0) {
        settings.width = std::max(r_width.Value(), kMinWidth);
        settings.height = std::max(r_height.Value(), kMinHeight);
        settings.fullscreen = r_fullscreen;
    }
    return settings;
}

} // namespace

wkCore::wkCore(const Folders& folders)
    : files(folders.data), streamFolders(folders.user, folders.data), device(files.Resolver()), icons(files),
      videos(files.Resolver(), timer, [this] { return sound.get(); }), effects(files.Resolver(), timer),
      scene(files, files.Resolver()) {
    device.SetEffectManager(&effects);
    // Effects are told to forget an entity that the scene lets go, so that they do not keep its
    // address.
    scene.SetReleaseListener([this](wkIEntity& entity) { effects.ForgetEntity(&entity); });
    effects.FollowCamera([this]() -> std::optional<wkPoint3> {
        wkICamera* camera = windowDevice ? windowDevice->GetCamera() : nullptr;
        return camera ? std::optional<wkPoint3>(camera->GetPosition()) : std::nullopt;
    });
    std::error_code error;
    // The error code keeps a failed check from throwing. A missing folder is logged and the core
    // is still built.
    if (!std::filesystem::is_directory(folders.data, error)) {
        SC_LOG(app, Error) << "wkCore: the data folder '" << folders.data.string() << "' is missing.";
    }
    if (folders.user.empty()) {
        SC_LOG(app, Error) << "wkCore: there is no user folder; nothing can be saved.";
    }
}

wkOwned<wkIReadFileStream> wkCore::CreateReadFileStream() {
    return wkOwned<wkIReadFileStream>(new wkReadFileStream(streamFolders));
}

wkOwned<wkIWriteFileStream> wkCore::CreateWriteFileStream() {
    return wkOwned<wkIWriteFileStream>(new wkWriteFileStream(streamFolders));
}

wkOwned<wkIFile> wkCore::GetFile() {
    return wkOwned<wkIFile>(new wkFile(files.Resolver()));
}

wkOwned<wkIMap> wkCore::LoadMap(const std::string& file) {
    // The loader reports the faults of the files; what else goes wrong is reported here, once.
    try {
        // The leading colons pick the free function; inside this class the plain name would find
        // this method.
        return ::LoadMap(files, file);
    } catch (const std::exception& error) {
        SC_LOG(app, Error) << "wkCore: the map '" << file << "' cannot be loaded: " << error.what();
        return nullptr;
    }
}

bool wkCore::InitMouse() {
    if (!windowDevice)
        return false;
    // A repeated call keeps the mouse that exists and still returns true.
    if (!mouse) {
        mouse = std::make_unique<wkMouse>();
        mouse->SetInterfaceTest(
            [this](int32_t x, int32_t y) { return !inputCapture.IsOn() || InterfaceWindowAt(x, y); });
    }
    return true;
}

bool wkCore::InitKeyboard() {
    if (!windowDevice)
        return false;
    if (!keyboard) {
        keyboard = std::make_unique<wkKeyboard>(Scripting::GetMainState(), timer);
        // The game's keys rest while a text field has the focus, as while the game view takes no input.
        keyboard->SetFocusSource([this] {
            return !inputCapture.IsOn() ||
                   (wkWindowSettings::InterfaceEnabled() && windows.Manager().GetKeyboardWindow() != nullptr);
        });
    }
    return true;
}

bool wkCore::InterfaceWindowAt(int32_t x, int32_t y) {
    // Windows that are not drawn (cl_ui_enabled off) stand in nobody's way.
    return wkWindowSettings::InterfaceEnabled() && windows.Manager().WindowAt(x, y) != nullptr;
}

int32_t wkCore::InitSound() {
    if (sound)
        return SoundOk;
    return InitSound(wkAudioDevice::OpenDefault());
}

// Without an output the call fails and leaves `sound` as it was. The public InitSound returns
// early when sound already runs, so it opens no second device.
int32_t wkCore::InitSound(std::unique_ptr<wkAudioDevice> output) {
    if (!output)
        return SoundNoDevice;
    sound = std::make_unique<wkSoundSystem>(std::move(output), files.Resolver(), timer);
    sound->FollowListener([this]() -> std::optional<wkListenerPose> {
        wkICamera* camera = windowDevice ? windowDevice->GetCamera() : nullptr;
        if (!camera)
            return std::nullopt;
        // `up` is not set and keeps its default of (0, 1, 0), whatever the camera's tilt.
        wkListenerPose pose;
        pose.position = camera->GetPosition();
        pose.forward = camera->GetViewDirection();
        return pose;
    });
    return SoundOk;
}

int32_t wkCore::GetSoundSystem(wkOwned<wkISoundSystem>& system) {
    // Emptied first, so that a failed call leaves the caller with null and not with an older
    // system.
    system.reset();
    if (!sound)
        return SoundNoDevice;
    // Counts the reference that `system` is about to hold.
    sound->AddReference();
    system.reset(sound.get());
    return SoundOk;
}

// The painter, the preloader and the picker go first, because they hold plain pointers or
// references to parts that are about to end.
wkCore::~wkCore() {
    windows.Manager().SetPainter(nullptr);
    icons.SetPreloader(nullptr);
    picker.reset();
    // The scene frees its GPU copies while the device's context is still there.
    if (windowDevice && windowDevice->Acquire()) {
        scene.Unload();
        particles.reset();
    }
    // Without the context its GL objects cannot be freed; they end with the context.
    if (particles)
        (void)particles.release();
    // Follows Unload, which still needs the device.
    scene.SetDevice(nullptr);
}

// Before the window opens, callers get the core's own `device`. A pointer fetched then does not
// turn into the window's device, so it has to be fetched again after CreateGraphicsDevice.
wkIGraphicsDevice* wkCore::GetGraphicsDevice() {
    if (windowDevice)
        return windowDevice.get();
    return &device;
}

wkIGraphicsDevice* wkCore::CreateGraphicsDevice(const wkDeviceSettings& settings, std::string& error) {
    if (windowDevice) {
        error = "The window is already open.";
        return nullptr;
    }
    windowDevice = wkGraphicsDevice::Create(FromSettings(settings), files.Resolver(), scene, error);
    // After a failure `windowDevice` is null, so the call can be tried again.
    if (!windowDevice) {
        SC_LOG(app, Error) << "wkCore: " << error;
        return nullptr;
    }
    scene.SetDevice(windowDevice.get());
    windowDevice->SetEffectManager(&effects);
    particles = wkParticleRenderer::Create(files.Resolver());
    effects.SetRenderer([this](const std::vector<wkParticleSprite>& sprites) {
        // Sprites are drawn while the device's context is held and skipped otherwise, as they are
        // when the particle renderer could not be created.
        if (particles && windowDevice->IsHeld())
            particles->Draw(sprites, windowDevice->Camera().ViewMatrix(),
                            windowDevice->Camera().ProjectionMatrix(),
                            static_cast<float>(windowDevice->GetHeight()));
    });
    // Picker and painter keep references to the window device, so they are made after it.
    picker = std::make_unique<wkPicker>(*windowDevice, scene);
    windowPainter = std::make_unique<wkOverlayPainter>(*windowDevice, files);
    windows.Manager().SetPainter(windowPainter.get());
    // The callback holds the painter by plain pointer, which is why the destructor clears it.
    icons.SetPreloader(
        [painter = windowPainter.get()](const std::string& image) { painter->Preload(image); });
    // Uses the size the device reports, which need not be the size asked for.
    windows.Manager().SetScreenSize(static_cast<int32_t>(windowDevice->GetWidth()),
                                    static_cast<int32_t>(windowDevice->GetHeight()));
    return windowDevice.get();
}

// The result points to the core's own scene, so the caller must not delete it, and each successful
// load returns the same address.
wkIWorld* wkCore::LoadClientMap(const std::string& file) {
    return scene.LoadMap(file) ? &scene : nullptr;
}

// Empties the game's content but keeps the window, the input devices and the sound system for the
// next game. Effects are cleared before the scene's entities go.
void wkCore::Reset() {
    device.Reset();
    effects.Clear();
    if (sound)
        sound->Reset();
    scene.Unload();
}
