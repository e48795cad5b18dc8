#include "Game/Client/App/clMain.h"

#include "Engine/Api/wkICamera.h"
#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIEffectManager.h"
#include "Engine/Api/wkIGraphicsDevice.h"
#include "Engine/Api/wkIPicker.h"
#include "Engine/Api/wkIWindowManager.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/Catalogues/kaMessagesManager.h"
#include "Game/Client/Catalogues/kaMissionsFlowManager.h"
#include "Game/Client/Net/clConnectionManager.h"
#include "Game/Common/Catalogues/kaUnitTemplateManager.h"
#include "Platform/SharedLibrary.h"
#include "Stockpile/CfgVar.h"
#include "Stockpile/Log.h"
#include "Stockpile/UrlConfig.h"

Cfg::Var<bool> cl_ui_enabled("cl_ui_enabled", true, "The interface's windows are updated every frame");

namespace {

// Where a new game's camera looks from until a game places it: world units, and degrees.
constexpr wkPoint3 kStartCameraPosition{300.0f, 300.0f, 300.0f};
constexpr wkAngles kStartCameraAngles{0.0f, 0.0f};
constexpr int32_t kApplyAngles = 1;
constexpr int32_t kJumpThere = 0;
// BeginFrame's flags: a plain frame.
constexpr uint32_t kPlainFrame = 0;

} // namespace

clMain::clMain(const std::string& commandLine)
    : frameTimer(*g_core->GetTimer(), kaScaledTimer::Reading::Time1, 1.0),
      realTimer(*g_core->GetTimer(), kaScaledTimer::Reading::Time1, 1.0), commandLine(commandLine) {}

clMain::~clMain() {
    unitTemplates.reset();
    messages.reset();
    // Last: nothing that the server library made is left.
    serverLibrary.reset();
}

bool clMain::Initialize(Platform::Window* mainWindow) {
    UrlConfigReceive();
    window = mainWindow;
    if (!InitializeDevice())
        return false;
    InitializeSound();
    if (!g_core->InitMouse()) {
        SC_LOG(app, Error) << "Failed to initialize mouse.";
        return false;
    }
    if (!g_core->InitKeyboard()) {
        SC_LOG(app, Error) << "Failed to initialize keyboard.";
        return false;
    }
    if (wkIPicker* picker = g_core->GetPicker())
        picker->Reset();
    if (!LoadServerLibrary())
        return false;
    return CreateClientObjects(*g_core->GetGraphicsDevice(), false);
}

bool clMain::InitializeDevice() {
    wkIGraphicsDevice* device = g_core->GetGraphicsDevice();
    if (!window || !device || !device->HasWindow()) {
        SC_LOG(app, Error) << "Failed to create graphics device.";
        return false;
    }
    if (wkIEffectManager* effects = device->GetEffectManager())
        effects->SetSpeed(static_cast<float>(frameTimer.GetSpeed()));
    return true;
}

// Sound is the one device the game can do without.
void clMain::InitializeSound() {
    if (g_core->InitSound() < 0) {
        SC_LOG(app, Error) << "Failed to initialize sound device. No sound playback.";
    }
}

bool clMain::LoadServerLibrary() {
    serverLibrary = Platform::SharedLibrary::Open(kServerLibrary);
    if (!serverLibrary) {
        SC_LOG(app, Error) << "Failed to load DLL: " << kServerLibrary << " . "
                           << Platform::SharedLibrary::LastError();
        return false;
    }
    serverFactory = serverLibrary->Find<svrCreateServerInterfaceFunction>(kCreateServerInterfaceName);
    if (!serverFactory) {
        SC_LOG(app, Error) << "Failed to find startup proc in Server's Library.";
        return false;
    }
    return true;
}

bool clMain::CreateClientObjects(wkIGraphicsDevice& device, bool keepCatalogues) {
    if (!keepCatalogues) {
        messages = std::make_unique<kaMessagesManager>(*g_core);
        unitTemplates = std::make_unique<kaUnitTemplateManager>(g_core);
    }
    if (wkICamera* camera = device.GetCamera()) {
        camera->SetAngles(kStartCameraAngles, kApplyAngles);
        camera->SetPosition(kStartCameraPosition, kJumpThere);
    }
    return true;
}

bool clMain::Update() {
    frameTimer.Tick();
    realTimer.Tick();
    wkIGraphicsDevice* device = g_core->GetGraphicsDevice();
    if (!device)
        return false;
    if (wkIKeyboard* keyboard = g_core->GetKeyboard())
        keyboard->Update();
    if (wkOwned<wkISoundSystem> sound; g_core->GetSoundSystem(sound) >= 0 && sound)
        sound->Update();
    if (wkICamera* camera = device->GetCamera())
        camera->Update(static_cast<float>(realTimer.GetDelta()));
    DrawFrame(*device);
    return true;
}

void clMain::DrawFrame(wkIGraphicsDevice& device) {
    if (cl_ui_enabled) {
        wkIWindowManager* windows = g_core->GetWindowManager();
        windows->Update();
        windows->PostUpdate();
    }
    device.BeginFrame(kPlainFrame);
    device.EndFrame();
}

void clMain::SetGameSpeed(double speed) {
    frameTimer.SetSpeed(speed);
    wkIGraphicsDevice* device = g_core->GetGraphicsDevice();
    if (wkIEffectManager* effects = device ? device->GetEffectManager() : nullptr)
        effects->SetSpeed(static_cast<float>(speed));
}
