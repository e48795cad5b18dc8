/*
 * Starts the client, rebuilds its objects between games, loads the game data and opens the main
 * menu. Initialize goes from the device through input, interface and server library to the
 * connections, and leaves the session to CreateClientObjects, which TearDownGame calls again for a
 * fresh one. New catalogues start empty, and PreloadResources fills them. Renderer changes and
 * transitions are only recorded here in the pending fields, and Update acts on them. The
 * constructor already reads g_core's timer, so the core must exist first.
 */
#include "Game/Client/App/clMain.h"

#include "Engine/Api/UI/HandlerDelegates.h"
#include "Engine/Api/wkICamera.h"
#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIEffectManager.h"
#include "Engine/Api/wkIGraphicsDevice.h"
#include "Engine/Api/wkIPicker.h"
#include "Engine/Api/wkIReactionRegistry.h"
#include "Game/Client/Abilities/wkClientAbilitiesManager.h"
#include "Game/Client/App/LoadingScreen.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/Catalogues/kaMessagesManager.h"
#include "Game/Client/Catalogues/kaMissionsFlowManager.h"
#include "Game/Client/Net/clConnectionManager.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/UI/Menu/Options.h"
#include "Game/Client/View/clRendererGame.h"
#include "Game/Client/View/clRendererInterface.h"
#include "Game/Client/View/clRendererVideo.h"
#include "Game/Common/Catalogues/kaHistoriesManager.h"
#include "Game/Common/Catalogues/kaItemTemplateManager.h"
#include "Game/Common/Catalogues/kaUnitTemplateManager.h"
#include "Platform/SharedLibrary.h"
#include "Stockpile/CfgVar.h"
#include "Stockpile/Log.h"
#include "Stockpile/UrlConfig.h"

#include <new>

// clMainFrame.cpp declares this same variable extern, so a change of its type or name must be made
// in both places.
Cfg::Var<bool> cl_ui_enabled("cl_ui_enabled", true, "The interface's windows are updated every frame");
Cfg::Var<std::string> cl_map_name("cl_map_name", "", "Name of the map to load");
Cfg::Var<bool> cl_skip_main_menu("cl_skip_main_menu", false, "Skip or not main game menu");
Cfg::Var<std::string> cl_map_single_name("cl_map_single_name", "test.xml", "Sigle player map name");
Cfg::Var<std::string> cl_server_name("cl_server_name", "MyServer");

namespace {

// Where a new game's camera looks from until a game places it: world units, and degrees.
constexpr wkPoint3 kStartCameraPosition{300.0f, 300.0f, 300.0f};
constexpr wkAngles kStartCameraAngles{0.0f, 0.0f};
constexpr int32_t kApplyAngles = 1;
constexpr int32_t kJumpThere = 0;
// The screen fade that a scheduled transition starts: seconds.
constexpr float kTransitionFadeLength = 2.0f;
constexpr float kTransitionFadeDuration = 1000000.0f;
// The interface state of the main menu's background.
constexpr const char* kMainMenuState = "Sync_Test";
constexpr const char* kMainMenuLayout = "options.xml";
// RunTransition compares the scheduled target with its own copy of this text, so the two constants
// must stay equal.
constexpr const char* kRepeatReplayTarget = "repeatreplay";

// Gives null both when there is no device and when the device has no effect manager, so callers
// need a single test.
wkIEffectManager* EffectManager() {
    wkIGraphicsDevice* device = g_core->GetGraphicsDevice();
    return device ? device->GetEffectManager() : nullptr;
}

} // namespace

// Both timers dereference g_core in the initializer list, before the body could check anything.
// The parameter hides the member of the same name, so commandLine(commandLine) copies the argument
// into the member.
clMain::clMain(const std::string& commandLine)
    : frameTimer(*g_core->GetTimer(), kaScaledTimer::Reading::Time1, 1.0),
      realTimer(*g_core->GetTimer(), kaScaledTimer::Reading::Time1, 1.0), commandLine(commandLine),
      abilities(std::make_unique<wkClientAbilitiesManager>(g_core)) {}

// The explicit resets replace the reverse order of declaration, which would destroy the abilities,
// the interface and the catalogues before the session. Here the session goes first and the
// connections next, while the rest still exists.
clMain::~clMain() {
    clientHandler.reset();
    connections.reset();
    unitTemplates.reset();
    itemTemplates.reset();
    messages.reset();
    missionsFlow.reset();
    pendingRenderer.reset();
    currentRenderer.reset();
    abilities.reset();
    gameUI.reset();
    // Last: nothing that the server library made is left.
    serverLibrary.reset();
}

clClientHandler* clMain::GetClientHandler() const {
    return clientHandler.get();
}

WK_UI::GameUI* clMain::GetGameUI() const {
    return gameUI.get();
}

WK_UI::LoadingScreen* clMain::GetLoadingScreen() const {
    return gameUI ? gameUI->GetLoadingScreen() : nullptr;
}

// CreateClientObjects reloads this same manager instead of making another, so a reference taken in
// one game still holds after that call.
wkClientAbilitiesManager& clMain::GetAbilities() const {
    return *abilities;
}

clIRendererBase* clMain::GetRenderer() const {
    return currentRenderer.get();
}

// Stops at the first step that fails, except for sound, whose failure is only logged. What was
// built before a failure stays in the members until the destructor runs.
bool clMain::Initialize(Platform::Window* mainWindow) {
    UrlConfigReceive();
    // Stored before the device step, because InitializeDevice reads the member and fails while it
    // is null.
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
    gameUI.reset();
    // Only a failed allocation becomes a logged start-up failure; another exception from building
    // the interface passes on to the caller.
    try {
        gameUI = MakeGameUI();
    } catch (const std::bad_alloc&) {
        SC_LOG(app, Error) << "Failed to initializing User Interface.";
        return false;
    }
    if (!LoadServerLibrary())
        return false;
    // The session is looked up at each call of the lambda, because it does not exist yet and
    // CreateClientObjects replaces it for later games. A stored reference would dangle after the
    // first replacement. For the same reason the lambda must not be called before
    // CreateClientObjects has run. The server library is loaded earlier because serverFactory is
    // passed here.
    connections = std::make_unique<clConnectionManager>(
        *g_core, serverFactory, [this]() -> clIGameSession& { return *clientHandler; });
    // Only marks the load as pending; the first Update performs it, when the session and the
    // catalogues exist.
    RequestLoadFromCommandLine();
    return CreateClientObjects(*g_core->GetGraphicsDevice(), false);
}

// Called from Initialize and not from the constructor, since a virtual call during construction
// would not reach a derived class's override.
std::unique_ptr<WK_UI::GameUI> clMain::MakeGameUI() {
    return std::make_unique<WK_UI::GameUI>();
}

bool clMain::InitializeDevice() {
    wkIGraphicsDevice* device = g_core->GetGraphicsDevice();
    if (!window || !device || !device->HasWindow()) {
        SC_LOG(app, Error) << "Failed to create graphics device.";
        return false;
    }
    if (device->Init(window) != kDeviceOk) {
        SC_LOG(app, Error) << "Failed to initialize graphics device.";
        return false;
    }
    // The effect manager is given its speed separately from the frame timer, so it is matched once
    // here; later changes go through SetGameSpeed, which sets both.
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

// The factory is a pointer into the loaded library, so it is valid only while serverLibrary stays
// open. If the library opens but lacks the function, the library stays loaded and serverFactory is
// null.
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

// With keepCatalogues true, the data already loaded survives and just the session, the abilities,
// the camera and the "RepeatReplay" reaction are renewed. With false, PreloadResources has to run
// before a game can use the catalogues.
bool clMain::CreateClientObjects(wkIGraphicsDevice& device, bool keepCatalogues) {
    if (!keepCatalogues) {
        itemTemplates.reset();
        messages.reset();
        missionsFlow.reset();
        unitTemplates.reset();
    }
    // Reset ahead of the make_unique below, because a plain assignment would construct the new
    // session while the old one was still alive.
    clientHandler.reset();
    if (!keepCatalogues) {
        itemTemplates = std::make_unique<kaItemTemplateManager>(g_core);
        messages = std::make_unique<kaMessagesManager>(*g_core);
        unitTemplates = std::make_unique<kaUnitTemplateManager>(g_core);
        // The flow asks for the catalogue through a lambda because messages can be null later:
        // PreloadResources drops it when its load fails.
        missionsFlow = std::make_unique<kaMissionsFlowManager>(*g_core, [this] { return messages.get(); });
        // The units' life stories are read through the program's core when the first unit is made.
        kaHistoriesManager::SetSource(g_core);
    }
    clientHandler = std::make_unique<clClientHandler>(g_core);
    // A failure leaves the new session in place, but the camera is not moved and "RepeatReplay" is
    // not registered again.
    if (!abilities->Load(kAbilitiesFile)) {
        SC_LOG(app, Error) << "Failed to load the client abilities from " << kAbilitiesFile;
        return false;
    }
    if (wkICamera* camera = device.GetCamera()) {
        camera->SetAngles(kStartCameraAngles, kApplyAngles);
        camera->SetPosition(kStartCameraPosition, kJumpThere);
    }
    RegisterRepeatReplay();
    return true;
}

// The registry owns each delegate; the newest registration of the name is the one that fires.
void clMain::RegisterRepeatReplay() {
    if (wkIReactionRegistry* registry = g_core->GetReactionRegistry()) {
        repeatReplay =
            new WK_UI::NoparamsHandlerDelegate<clMain>("RepeatReplay", this, &clMain::OnRepeatReplay);
        registry->Register(repeatReplay);
    }
}

// Call it after Initialize, which is what sets loadPending from the command line.
void clMain::ShowIntro() {
    if (!loadPending)
        SetRenderer(RendererVideo, kIntroClip);
}

// Builds the renderer at once but only parks it. The test looks at the current renderer's type and
// ignores the name, so asking for another interface state while the interface renderer is current
// has no effect. Such a request also leaves an earlier pending renderer in place. Of several
// requests for other types in one frame the last wins, and the parked renderer before it is
// destroyed.
bool clMain::SetRenderer(int32_t type, const std::string& name) {
    if ((currentRenderer ? currentRenderer->GetType() : RendererNone) == type)
        return true;
    std::unique_ptr<clIRendererBase> made;
    switch (type) {
    case RendererGame:
        made = std::make_unique<clRendererGame>(this);
        break;
    case RendererInterface:
        made = std::make_unique<clRendererInterface>(this, name);
        break;
    case RendererVideo:
        made = std::make_unique<clRendererVideo>(name, this);
        break;
    // RendererNone, like an unknown value, leaves the pointer null, so the swap then removes the
    // current renderer.
    default:
        break;
    }
    pendingRenderer = std::move(made);
    // Must change together with pendingRenderer, because SwapRenderer decides by the type alone.
    pendingType = type;
    return true;
}

void clMain::SetGameSpeed(double speed) {
    frameTimer.SetSpeed(speed);
    if (wkIEffectManager* effects = EffectManager())
        effects->SetSpeed(static_cast<float>(speed));
}

// A second call before the first has run replaces its target and restarts the wait.
void clMain::ScheduleTransition(const std::string& target) {
    if (target.empty())
        return;
    transitionPending = true;
    transitionTarget = target;
    transitionStartMs = static_cast<uint32_t>(g_core->GetTimer()->GetTimeMs());
    // Without a session there is no fade, but the transition stays scheduled.
    if (clientHandler)
        StartFade(clientHandler->GetFade());
}

void clMain::StartFade(clFade& fade) {
    // The timer is made at the first fade of a session and reused afterwards; the Reset below
    // makes each fade count from its own start.
    if (!fade.timer)
        fade.timer = std::make_unique<kaScaledTimer>(*g_core->GetTimer(), kaScaledTimer::Reading::Time1, 1.0);
    fade.timer->Reset();
    fade.active = true;
    fade.length = kTransitionFadeLength;
    fade.elapsed = 0.0f;
    fade.duration = kTransitionFadeDuration;
}

// Scheduling puts the tear-down off to a later frame, so the game is not destroyed inside the
// reaction's own call.
int clMain::OnRepeatReplay() {
    ScheduleTransition(kRepeatReplayTarget);
    return 1;
}

bool clMain::TearDownGame() {
    // The new session is in place before the connections are torn down, so the lookup given to the
    // connection manager has an object to return.
    CreateClientObjects(*g_core->GetGraphicsDevice(), true);
    g_core->Reset();
    if (wkIEffectManager* effects = EffectManager())
        effects->SetPaused(true);
    if (connections)
        connections->TearDown();
    // The in-game menu pauses the game; the next game, a replay and the join dialog's clock need time.
    SetGameSpeed(1.0);
    return true;
}

// Loads in a fixed order and stops at the first failure, dropping that catalogue so its getter
// returns null. If the items fail, the units stay loaded and the messages are not tried. Calling
// again then fails at the same null pointer, until CreateClientObjects makes new catalogues.
bool clMain::PreloadResources() {
    if (gameUI) {
        gameUI->PreloadIcons("buildings_icons", false);
        gameUI->PreloadIcons("unit_icons", false);
    }
    if (!unitTemplates || !unitTemplates->Load("game\\units.xml")) {
        SC_LOG(app, Error) << "Failed to load the unit templates.";
        unitTemplates.reset();
        return false;
    }
    // The program's reading gives each template the portrait and small icon that the catalogue holds.
    const wkIIconManager* icons = g_core->GetIconManager();
    // The callback answers whether the icon has render data; without an icon manager the answer is
    // false for every icon.
    unitTemplates->ResolveIcons([icons](int32_t icon) { return icons && icons->GetIconRenderData(icon); });
    // The program's items carry no influences: those are the server's.
    if (!itemTemplates || !itemTemplates->Load("game\\items.xml", nullptr)) {
        SC_LOG(app, Error) << "Failed to load the item templates.";
        itemTemplates.reset();
        return false;
    }
    if (!messages || !messages->Load()) {
        SC_LOG(app, Error) << "Failed to load the message catalogue.";
        messages.reset();
        return false;
    }
    messagesLoaded = true;
    if (!missionsFlow || !missionsFlow->Load()) {
        SC_LOG(app, Error) << "Failed to load the missions flow.";
        missionsFlow.reset();
        return false;
    }
    // Lets Update run the game renderer's logic again, which it skips while the main menu is
    // shown.
    mainMenuShown = false;
    resourcesPreloaded = true;
    return true;
}

// The replay dialog's delete question needs its text before any game has been started.
bool clMain::LoadMessagesForMenu() {
    // Without a catalogue this returns the flag as it stands. Unlike PreloadResources, a failed
    // load here keeps the catalogue object, so a later call can try again.
    if (messagesLoaded || !messages)
        return messagesLoaded;
    messagesLoaded = messages->Load();
    if (!messagesLoaded) {
        SC_LOG(app, Warning) << "The message catalogue did not load; the menu goes on without it.";
    }
    return messagesLoaded;
}

void clMain::StartMusic(int32_t level) {
    if (wkMusicPlayer* music = clientHandler ? clientHandler->GetMusicPlayer() : nullptr) {
        music->Start(true);
        music->SetLevel(level);
    }
}

// The loading screen is optional, so each use is tested. Once shown it must be hidden on both ways
// out, because Update draws no frame while it is active. On failure the music is already playing,
// but the renderer and mainMenuShown are unchanged.
bool clMain::ShowMainMenu() {
    StartMusic(wkMusicPlayer::kMenuLevel);
    WK_UI::LoadingScreen* loading = GetLoadingScreen();
    if (loading) {
        loading->Show();
        loading->SetStatusText("Please wait...");
    }
    SC_LOG(app, Info) << "Loading options menues";
    const int startMs = g_core->GetTimer()->GetTimeMs();
    LoadMessagesForMenu();
    gameUI->PreloadIcons("mainoptions", false);
    if (loading)
        loading->NextStage();
    WK_UI::Options* menu = gameUI->GetOptions();
    if (!menu || !menu->LoadLayout(kMainMenuLayout)) {
        if (loading)
            loading->Hide();
        return false;
    }
    // The cast comes before the division to keep the fraction: 1250 ms logs 1.25, where integer
    // division would give 1.
    SC_LOG(app, Info) << "Loaded in "
                      << static_cast<float>(g_core->GetTimer()->GetTimeMs() - startMs) / 1000.0f;
    if (loading)
        loading->Hide();
    menu->Show();
    SetRenderer(RendererInterface, kMainMenuState);
    mainMenuShown = true;
    return true;
}
