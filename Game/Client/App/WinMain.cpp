#include "Game/Client/App/WinMain.h"

#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIGraphicsDevice.h"
#include "Game/Client/App/clMain.h"
#include "Platform/InstanceLock.h"
#include "Platform/MessageBox.h"
#include "Platform/SharedLibrary.h"
#include "Platform/Sleep.h"
#include "Platform/Window.h"
#include "Stockpile/CfgVar.h"
#include "Stockpile/Diagnostics.h"
#include "Stockpile/Folders.h"
#include "Stockpile/Log.h"
#include "Stockpile/Scripting.h"

#include <charconv>
#include <memory>
#include <string>

wkICore* g_core = nullptr;
clMain* g_main = nullptr;

Cfg::Var<Cfg::WindowHandle> sys_window_handle("sys_window_handle", {},
                                              "Stores aplication main window handle. Read only.",
                                              Cfg::ReadOnly);

namespace {

// The lock's file in the user folder: one constant of the program, so that every version finds it.
constexpr const char* kInstanceLockName = "QVH_SX_{7C3E51A2-94B8-4F06-A1D5-2E8B6C9F04D3}";
constexpr const char* kCoreLibrary = "wkCore.dll";
// Milliseconds the main loop idles per pass while the window has no focus.
constexpr uint32_t kInactiveSleepMs = 500;

std::unique_ptr<Platform::InstanceLock> instanceLock;

// The core library and its two entries, or the exit code that says why there are none.
struct CoreLibrary {
    std::unique_ptr<Platform::SharedLibrary> library;
    wkCreateCoreInterfaceFunction* create = nullptr;
    wkDestroyCoreInterfaceFunction* destroy = nullptr;
};

int OpenCoreLibrary(CoreLibrary& core) {
    core.library = Platform::SharedLibrary::Open(kCoreLibrary);
    if (!core.library) {
        SC_LOG(app, Error) << "Failed to load wkCore.dll (" << Platform::SharedLibrary::LastError() << ")";
        return ExitNoCoreLibrary;
    }
    core.create = core.library->Find<wkCreateCoreInterfaceFunction>("CreateCoreInterface");
    core.destroy = core.library->Find<wkDestroyCoreInterfaceFunction>("DestroyCoreInterface");
    if (!core.create || !core.destroy) {
        SC_LOG(app, Error) << "Invalid wkCore.dll";
        core.library.reset();
        return ExitInvalidCoreLibrary;
    }
    g_core = core.create();
    if (!g_core) {
        SC_LOG(app, Error) << "Failed creating core interface";
        core.library.reset();
        return ExitNoCore;
    }
    return ExitClosed;
}

// The window opens with its graphics device, sized and placed by the display settings. Null when there
// is no display; clMain::Initialize then reports the missing device.
Platform::Window* CreateMainWindow() {
    std::string error;
    wkIGraphicsDevice* device = g_core->CreateGraphicsDevice(wkDeviceSettings{}, error);
    return device ? device->GetPresentationWindow() : nullptr;
}

// The setting is read only for everyone else; the program itself writes it once.
void StoreWindowHandle(Platform::Window* window) {
    const uint32_t flags = sys_window_handle.GetFlags();
    sys_window_handle.SetFlags(flags & ~Cfg::ReadOnly);
    sys_window_handle.Set(Cfg::WindowHandle{window});
    sys_window_handle.SetFlags(flags);
}

void DestroyCore(CoreLibrary& core) {
    core.destroy(g_core);
    g_core = nullptr;
    core.library.reset();
}

// Idles half a second a pass while the window has no focus, and updates once a pass regardless.
void RunMainLoop(Platform::Window& window) {
    for (;;) {
        for (const Platform::WindowEvent& event : window.PollEvents()) {
            if (!WindowProc(event))
                return;
        }
        if (!g_core->IsActive())
            Platform::Sleep(kInactiveSleepMs);
        if (!g_main->Update())
            return;
    }
}

// The running instance notes its window in the lock, so that a second start can show it again.
void NoteWindowInLock(const Platform::Window* window) {
    if (window && instanceLock && instanceLock->IsOwned())
        instanceLock->LeaveNote(std::to_string(window->GetSystemId()));
}

void BringFirstInstanceToFront(const std::string& note) {
    uint64_t window = 0;
    std::from_chars(note.data(), note.data() + note.size(), window);
    if (!Platform::Window::BringToFront(window)) {
        SC_LOG(app, Warning) << "The window of the running instance could not be brought to the front.";
    }
}

} // namespace

bool CheckSingleInstance() {
    const auto folder = Folders::UserFolder();
    if (folder.empty()) {
        SC_LOG(app, Warning) << "There is no user folder; a second instance cannot be told apart.";
        return false;
    }
    instanceLock = std::make_unique<Platform::InstanceLock>(folder, kInstanceLockName);
    switch (instanceLock->GetOutcome()) {
    case Platform::InstanceLock::Outcome::Owned:
        return false;
    case Platform::InstanceLock::Outcome::HeldElsewhere:
        BringFirstInstanceToFront(instanceLock->GetNote());
        instanceLock.reset();
        return true;
    case Platform::InstanceLock::Outcome::Failed:
        SC_LOG(app, Warning) << "The single-instance lock cannot be taken: " << instanceLock->Error();
        instanceLock.reset();
        return false;
    }
    return false;
}

int WinMain(const std::string& commandLine) {
    if (CheckSingleInstance()) {
        SC_LOG(app, Info) << "Another instance of the game runs already.";
        return ExitClosed;
    }
    SetDiagAssertOptions(DiagAssertLogAndContinue);
    CoreLibrary core;
    if (const int failure = OpenCoreLibrary(core); failure != ExitClosed) {
        instanceLock.reset();
        return failure;
    }
    Platform::Window* window = CreateMainWindow();
    StoreWindowHandle(window);
    NoteWindowInLock(window);
    auto application = std::make_unique<clMain>(commandLine);
    g_main = application.get();
    if (!g_main->Initialize(window)) {
        Platform::ShowMessageBox("Fatal error", "Error occured while initializing game engine");
        g_main = nullptr;
        application.reset();
        DestroyCore(core);
        instanceLock.reset();
        return ExitStartupFailed;
    }
    g_main->ShowIntro();
    Scripting::DoFile(Scripting::GetMainState(), "input.cfg");
    RunMainLoop(*window);
    g_main = nullptr;
    application.reset();
    StoreWindowHandle(nullptr);
    DestroyCore(core);
    instanceLock.reset();
    return ExitClosed;
}
