// One frame of the program: time, a pending load or transition, input, sound, the network, the
// renderer's logic and drawing, the end of the program, and the renderer swap at the frame's end.
#include "Game/Client/App/clMain.h"

#include "Engine/Api/wkICamera.h"
#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIGraphicsDevice.h"
#include "Engine/Api/wkIWindowManager.h"
#include "Game/Client/App/LoadingScreen.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/Catalogues/kaMissionsFlowManager.h"
#include "Game/Client/Net/clConnectionManager.h"
#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/UI/Hud/MainIngameWnd.h"
#include "Game/Client/View/clIRendererBase.h"
#include "Platform/Sleep.h"
#include "Stockpile/CfgVar.h"
#include "Stockpile/Log.h"

extern Cfg::Var<bool> cl_ui_enabled;

namespace {

// BeginFrame's flags: a plain frame.
constexpr uint32_t kPlainFrame = 0;
// How long "Exiting game..." stays up, in ms.
constexpr uint32_t kExitMessageMs = 500;
// A separate copy of the constant in clMain.cpp that OnRepeatReplay schedules; if the texts
// differed, a replay request would be handled as an ordinary transition.
constexpr const char* kRepeatReplayTarget = "repeatreplay";

} // namespace

// The swap comes last so that a renderer can ask for its successor from its own Update without
// being destroyed during that call. A frame that returns early leaves the swap to a later one.
bool clMain::Update() {
    frameTimer.Tick();
    realTimer.Tick();
    if (connections)
        connections->GetNetGameQuery().Think();
    wkIGraphicsDevice* device = g_core->GetGraphicsDevice();
    if (!device)
        return false;
    // frameResult has a meaning only when the call returns true; otherwise the frame goes on.
    if (bool frameResult = true; RunPendingLoadOrTransition(frameResult))
        return frameResult;
    if (wkIKeyboard* keyboard = g_core->GetKeyboard())
        keyboard->Update();
    // The sound system may be missing, since start-up goes on without a sound device.
    if (wkOwned<wkISoundSystem> sound; g_core->GetSoundSystem(sound) >= 0 && sound)
        sound->Update();
    // Noted here but acted on after drawing, so the frame that finds the connection gone is still
    // shown.
    const bool connectionLost = !UpdateNetwork();
    if (wkICamera* camera = device->GetCamera())
        camera->Update(static_cast<float>(realTimer.GetDelta()));
    bool keepRunning = true;
    // ShowMainMenu can run in a frame that ends before the swap, which leaves the game renderer
    // current for one more frame. Its logic is skipped then, because the game behind it has been
    // torn down.
    if (currentRenderer && !(currentType == RendererGame && mainMenuShown))
        keepRunning = currentRenderer->Update();
    // The loading screen draws from its own thread, so this thread must leave the device alone
    // while it is active.
    const WK_UI::LoadingScreen* loading = GetLoadingScreen();
    if (!loading || !loading->IsActive())
        DrawFrame(*device);
    // The flag limits the report to one frame. In that frame the interface's answer decides
    // whether the program goes on, and a quit request or a swap waits for the next.
    if (connectionLost && !connectionLossReported) {
        connectionLossReported = true;
        return !gameUI || gameUI->HandleConnectionState();
    }
    if (currentRenderer && (!keepRunning || quitRequested))
        return EndProgram();
    SwapRenderer();
    return true;
}

// True when the frame ends here, with `frameResult` its result.
bool clMain::RunPendingLoadOrTransition(bool& frameResult) {
    if (loadPending) {
        // Cleared before the load, so the request is not repeated in the next frame and one made
        // during the load is kept.
        loadPending = false;
        if (!LoadSavedGame()) {
            frameResult = false;
            return true;
        }
    }
    // An open choice holds back every transition, the replay included. The delay still counts from
    // scheduling: with a transition scheduled at 10000 ms and a choice made at 13000 ms, the 2000
    // ms are already over and it runs at once.
    if (!transitionPending || (missionsFlow && missionsFlow->IsChoicePending()))
        return false;
    return RunTransition(frameResult);
}

bool clMain::RunTransition(bool& frameResult) {
    if (transitionTarget == kRepeatReplayTarget) {
        TearDownGame();
        if (WK_UI::MainIngameWnd* ingame = gameUI ? gameUI->GetMainWindow() : nullptr)
            ingame->Hide();
        transitionPending = false;
        frameResult = StartGame(true, GameReplay, connections->GetReplayFile());
        return true;
    }
    const uint32_t nowMs = static_cast<uint32_t>(g_core->GetTimer()->GetTimeMs());
    // Unsigned subtraction stays right when the clock wraps: from 4294967000 to 1704 is 2000 ms,
    // which still waits, and 1705 gives 2001, which runs.
    if (nowMs - transitionStartMs <= kTransitionDelayMs)
        return false;
    // Read only now, so that the player's choice replaces the target given at scheduling; without
    // a flow the scheduled target stands.
    if (missionsFlow)
        transitionTarget = missionsFlow->GetTarget();
    transitionPending = false;
    if (transitionTarget == kaMissionsFlowManager::kMenuTarget) {
        TearDownGame();
        if (WK_UI::MainIngameWnd* ingame = gameUI ? gameUI->GetMainWindow() : nullptr)
            ingame->Hide();
        ShowMainMenu();
        frameResult = true;
        return true;
    }
    // A target other than the menu starts the next mission. On success the result is false, so the
    // rest of this frame runs with the new game.
    if (!StartNextMission()) {
        frameResult = false;
        return true;
    }
    return false;
}

// False when a network client exists whose connection is gone.
bool clMain::UpdateNetwork() {
    // Having no network client is normal, as in the menu, and does not count as a loss; a client
    // without a connection does.
    clClientNet* net = connections ? connections->GetNetworkClient() : nullptr;
    if (!net)
        return true;
    svrIClientConnection* connection = net->GetConnection();
    if (!connection || !connection->IsConnected())
        return false;
    net->Update();
    return true;
}

void clMain::DrawFrame(wkIGraphicsDevice& device) {
    if (cl_ui_enabled) {
        wkIWindowManager* windows = g_core->GetWindowManager();
        windows->Update();
        windows->PostUpdate();
    }
    if (device.BeginFrame(kPlainFrame) == kDeviceOk && currentRenderer)
        currentRenderer->Render();
    device.EndFrame();
}

bool clMain::EndProgram() {
    // This only parks an empty renderer: Update returns before the swap, so the current one lives
    // on until clMain is destroyed.
    SetRenderer(RendererNone, "");
    g_core->GetWindowManager()->Hide(nullptr);
    if (WK_UI::LoadingScreen* loading = GetLoadingScreen()) {
        loading->Show();
        loading->SetStatusText("Exiting game...");
        Platform::Sleep(kExitMessageMs);
        loading->Hide();
    }
    SC_LOG(app, Info) << "Exiting game...";
    return false;
}

void clMain::SwapRenderer() {
    if (pendingType == currentType)
        return;
    // The move destroys the old renderer here, after its successor was built in SetRenderer, so
    // both exist for a while. Afterwards the two types are equal and later frames do nothing until
    // a new request.
    currentRenderer = std::move(pendingRenderer);
    currentType = pendingType;
}
