/*
 * Maps the names of input actions to the functions that carry them out and offers them to Lua,
 * where key bindings can use them. RegisterBindings registers the whole table and then runs the
 * script's own binding function. A callback gets the kind of key event and the held keys; small
 * adapters drop what an action does not need. The actions act on the global main object, client
 * connection, session and interface, and do nothing while the one they need is absent. Speed and
 * pause go straight to the main object in a replay, but as requests to the server in a live game.
 */
#include "Game/Client/View/clInputActions.h"
#include "Game/Client/View/clInputActionsSupport.h"

#include "Game/Client/Session/clLuaCommands.h"

#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIEffectManager.h"
#include "Engine/Api/wkIGraphicsDevice.h"
#include "Engine/Api/wkIPostEffects.h"
#include "Engine/Api/wkIReactionRegistry.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/Catalogues/kaMissionsFlowManager.h"
#include "Game/Client/Net/clClientNet.h"
#include "Game/Client/Net/clConnectionManager.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/UI/Dialogs/LoadDlg.h"
#include "Game/Client/UI/Hud/FindUnitWnd.h"
#include "Game/Client/UI/Hud/MainIngameWnd.h"
#include "Game/Client/UI/Menu/InGameMenu.h"
#include "Game/Client/UI/Mission/GameOverWnd.h"
#include "Game/Client/UI/Mission/HouseOfWisdomWnd.h"
#include "Game/Client/UI/Mission/ObjectivesWindow.h"
#include "Game/Client/View/clKeys.h"
#include "Game/Client/View/clRendererGame.h"
#include "Game/Common/Units/wkIBaseUnit.h"
#include "Platform/Sleep.h"
#include "Stockpile/CfgVar.h"
#include "Stockpile/Scripting.h"

namespace {

using namespace clInputActionParts;

// In radians, as are the other angles here; the step of the field of view and tilt actions.
constexpr float kOneDegree = 0.017453292f;
// The sign of a left turn differs by use: Turn takes it negative, OrbitScreenCentre positive.
constexpr float kSmoothTurn = 0.2617994f; // 15 degrees
constexpr float kDefaultEyeHeight = 250.0f;
// Added to or taken from the present eye height: from 250, one step up gives 390.
constexpr float kDiscreteClimb = 140.0f;
constexpr float kForwardStep = 5.0f;
// The four heights that the smooth height actions hand to ClimbTo, whatever the present height is.
constexpr float kEyeHeightLow = 45.0f;
constexpr float kEyeHeightLowMid = 175.0f;
constexpr float kEyeHeightMidHigh = 300.0f;
constexpr float kEyeHeightHigh = 600.0f;
// The two factors are reciprocals, so one step up and one step down cancel out: 1 goes to 1.25 and
// back to 1.
constexpr float kSpeedUp = 1.25f;
constexpr float kSlowDown = 0.8f;

// The key binder's kind of a second press soon after the first.
constexpr int32_t kSecondForm = KeyDoublePressed;
// The follow id of the selection's leading unit.
constexpr int32_t kFollowLeadingUnit = -1;

// The one saved game that the quick keys write and read.
constexpr const char* kQuickSave = "quick.sav";
// The messages that refuse the quick keys in a multiplayer game.
constexpr uint32_t kMessageNoQuickLoad = 7;
constexpr uint32_t kMessageNoQuickSave = 28;
// How long a quick save holds the game paused while the server writes the file.
constexpr uint32_t kQuickSaveWaitMs = 1000;
// PackPauseRequest: the announced form tells every client; the quiet one pauses without a word.
constexpr uint8_t kAnnouncedPause = 0;
constexpr uint8_t kQuietPause = 1;

// The keys of globalEffect, by DirectInput scan code, and the world effects they start and stop.
constexpr uint32_t kKeyInsert = 210;
constexpr uint32_t kKeyDelete = 211;
constexpr uint32_t kKeyHome = 199;
constexpr uint32_t kKeyEnd = 207;
constexpr uint32_t kKeyPageUp = 201;
constexpr uint32_t kKeyPageDown = 209;
constexpr const char* kRain = "Rain";
constexpr const char* kSnow = "Snow";

// The game speed that a pause of a replay goes back to.
double speedBeforePause = 1.0;

// A missing setting counts as cheats being off.
bool CheatsEnabled() {
    const auto* cheats = Cfg::FindVar<bool>("g_cheats_enabled");
    return cheats && cheats->Value();
}

// In a live game this only asks the server, and only with cheats on; the local speed is not
// touched here. The factor applies to the present speed, so two increases from 1 give 1.5625, and
// a replay paused at speed 0 stays paused.
void ChangeSpeed(double factor) {
    clClientNet* net = Net();
    if (!g_main || !net)
        return;
    const double speed = g_main->GetGameSpeed() * factor;
    if (net->IsReplayMode())
        g_main->SetGameSpeed(speed);
    else if (CheatsEnabled())
        net->SendGameSpeedRequest(static_cast<float>(speed));
}

// Needs no cheats, unlike the other speed changes, since it can only bring the game back to normal
// speed.
void DefaultSpeed() {
    clClientNet* net = Net();
    if (!g_main || !net || g_main->IsMainMenuShown())
        return;
    if (net->IsReplayMode())
        g_main->SetGameSpeed(1.0);
    else
        net->SendGameSpeedRequest(1.0f);
}

void Pause() {
    clClientNet* net = Net();
    if (!g_main || !net || g_main->IsMainMenuShown())
        return;
    if (!net->IsReplayMode()) {
        // The server toggles its pause and tells every client the new speed.
        net->SendPauseRequest(kAnnouncedPause);
        return;
    }
    // The speed is remembered only when it is not 0, so the next press can restore it: a replay at
    // 2 goes to 0 and then back to 2. A replay found at 0 before any pause goes on at the initial
    // value, 1.
    if (g_main->GetGameSpeed() != 0.0) {
        speedBeforePause = g_main->GetGameSpeed();
        g_main->SetGameSpeed(0.0);
    } else {
        g_main->SetGameSpeed(speedBeforePause);
    }
}

// A negative digit means that no numpad digit is held, and then nothing is sent.
void SendNumpadEvent(const wkKeyEvent& event) {
    const int digit = HeldDigit(event, kNumpadDigitKeys);
    if (clClientNet* net = Net(); net && digit >= 0)
        net->SendNumpadEvent(digit);
}

void QuickLoad() {
    if (!g_main)
        return;
    if (g_main->IsMultiplayerGame()) {
        if (clClientHandler* session = Session())
            session->ShowMessage(kMessageNoQuickLoad);
        return;
    }
    g_main->RequestLoadGame(kQuickSave);
}

// Pauses a running game, or lets a paused one go on, without telling the players.
void TogglePauseQuietly(clClientNet& net, double speed) {
    // The speed matters only to a replay. The live request carries none and just flips the
    // server's pause, so a caller must send it in pairs to leave the game as it was.
    if (net.IsReplayMode())
        g_main->SetGameSpeed(speed);
    else
        net.SendPauseRequest(kQuietPause);
}

// Pauses, asks for the save, waits and resumes, in that order, so that the game stands still while
// the file is written. The wait blocks the calling thread, so nothing else on it proceeds for that
// second.
void QuickSave() {
    clClientNet* net = Net();
    if (!g_main || !net)
        return;
    if (g_main->IsMultiplayerGame()) {
        if (clClientHandler* session = Session())
            session->ShowMessage(kMessageNoQuickSave);
        return;
    }
    // Read before pausing, because a paused replay reports 0 and the old speed would be lost. A
    // game already at 0 must not be toggled at all: the live request would set it going instead of
    // pausing it.
    const double speed = g_main->GetGameSpeed();
    if (speed > 0.0)
        TogglePauseQuietly(*net, 0.0);
    net->SendSaveGameRequest(kQuickSave);
    // The server writes the file on its own thread meanwhile.
    Platform::Sleep(kQuickSaveWaitMs);
    // Undoes the pause only if this function made it, so a game that the player had paused stays
    // paused after the save.
    if (speed > 0.0 && !g_main->IsMultiplayerGame())
        TogglePauseQuietly(*net, speed);
}

void ToggleBuildingLabelsSetting() {
    // Looked up once, on the first use; a null result is kept as well, so the setting has to exist
    // by then.
    static Cfg::Var<bool>* const labels = Cfg::FindVar<bool>("cl_draw_labels");
    if (labels)
        labels->Set(!labels->Value());
}

// The load panel with the saved games on disk. In a game it lies in the in-game menu, which opens for it;
// a multiplayer game offers no loading.
void ShowLoadGameScreen() {
    WK_UI::GameUI* ui = g_main ? g_main->GetGameUI() : nullptr;
    WK_UI::LoadDlg* load = ui ? ui->GetLoadDlg() : nullptr;
    WK_UI::IWindow* panel = load ? load->GetWindow() : nullptr;
    // Checked before anything is shown, so a refusal does not leave the in-game menu open without
    // its load panel.
    if (!panel || g_main->IsMultiplayerGame())
        return;
    WK_UI::MainIngameWnd* ingame = ui->GetMainWindow();
    // The menu is used only while the in-game window is shown; otherwise the load panel is shown
    // by itself.
    WK_UI::InGameMenu* menu = ingame && ingame->IsShown() ? ingame->GetInGameMenu() : nullptr;
    if (menu && !menu->IsShown()) {
        menu->Show(true);
        // The menu's panels are hidden before the load panel is made visible below; the other way
        // round, this call could hide the load panel again.
        menu->HidePanels();
    }
    // Read again at each opening, so that saves made since the last one are listed.
    load->ReloadSavesList();
    panel->SetProperty(WK_UI::kPropertyVisible, 1);
    panel->SetProperty(WK_UI::kPropertyEnabled, 1);
}

// Runs a reaction of the in-game window by name, as its button would.
void RunWindowReaction(const char* name) {
    // Without the window or the registry the key does nothing.
    const WK_UI::GameUI* ui = g_main ? g_main->GetGameUI() : nullptr;
    const WK_UI::MainIngameWnd* window = ui ? ui->GetMainWindow() : nullptr;
    wkIReactionRegistry* reactions = g_core ? g_core->GetReactionRegistry() : nullptr;
    if (window && reactions)
        reactions->Execute(name, window->GetWindow(), WK_UI::Message(WK_UI::kEventNone, -1));
}

// The ability of the slot, as a click on its icon uses it. Without an icon in that slot there is
// nothing to use: the reaction would look for a window that is not there.
void UseAbilityOfSlot(unsigned slot) {
    WK_UI::GameUI* ui = g_main ? g_main->GetGameUI() : nullptr;
    WK_UI::IWindow* icon = ui ? ui->GetSlotWindow(slot) : nullptr;
    wkIReactionRegistry* reactions = g_core ? g_core->GetReactionRegistry() : nullptr;
    // The icon's own window is passed to the reaction, which is how one reaction name serves all
    // the slots.
    if (icon && reactions)
        reactions->Execute("UseSpecialAbility", icon, WK_UI::Message(WK_UI::kEventNone, -1));
}

// Each use moves on to the next post effect: none, then each of the device's in turn.
void CyclePostEffect() {
    // Both statics carry over between uses: current is the effect now on, step the choice for the
    // next use. With two names the uses would give none, the first, the second, then none again.
    static uint32_t step = 0;
    static const char* current = nullptr;
    // One more than the number of names, for the step that has no effect.
    constexpr uint32_t kSteps = 1 + std::size(kPostEffectNames);
    wkIPostEffects* effects = g_core ? g_core->GetPostEffects() : nullptr;
    if (!effects)
        return;
    // The previous effect goes off before the next comes on, so this key never leaves two of its
    // own effects running.
    if (current)
        effects->SetEffect(current, false);
    // Step 0 stands for no effect, so step 1 takes name 0 and the last step takes the last name.
    current = step == 0 ? nullptr : kPostEffectNames[step - 1];
    if (current)
        effects->SetEffect(current, true);
    step = (step + 1) % kSteps;
}

// Creating can fail with kNoEffect, which must not reach Start.
void StartWorldEffect(wkIEffectManager& effects, const char* name) {
    const int32_t effect = effects.Create(name);
    if (effect != kNoEffect)
        effects.Start(effect);
}

// Looks up an existing effect instead of creating one, so stopping weather that was never started
// does nothing.
void StopWorldEffect(wkIEffectManager& effects, const char* name) {
    const int32_t effect = effects.Find(name);
    if (effect != kNoEffect)
        effects.Reset(effect);
}

// The weather by the held key. Insert and Delete come first and start no weather: while either is
// held the weather keys do nothing.
void GlobalEffect(const wkKeyEvent& event) {
    wkIGraphicsDevice* device = g_core ? g_core->GetGraphicsDevice() : nullptr;
    wkIEffectManager* effects = device ? device->GetEffectManager() : nullptr;
    if (!effects || event.IsDown(kKeyInsert) || event.IsDown(kKeyDelete))
        return;
    // One change for each call: with several of these keys held, the first in this order wins, so
    // Home with End stops the rain.
    if (event.IsDown(kKeyHome))
        StopWorldEffect(*effects, kRain);
    else if (event.IsDown(kKeyEnd))
        StartWorldEffect(*effects, kRain);
    else if (event.IsDown(kKeyPageUp))
        StopWorldEffect(*effects, kSnow);
    else if (event.IsDown(kKeyPageDown))
        StartWorldEffect(*effects, kSnow);
}

// The cheat that wins the mission at once.
void Win() {
    // Works only with cheats on and outside the main menu. The steps run from the mission record
    // through the game over window and the client's state to the transition, and the server is
    // told last.
    clClientHandler* session = Session();
    if (!g_main || !session || !CheatsEnabled() || g_main->IsMainMenuShown())
        return;
    // Held as a string of its own, because the name is still needed after the client's state has
    // changed.
    const std::string map = session->GetMapFileName();
    if (kaMissionsFlowManager* flow = g_main->GetMissionsFlow()) {
        // Comes before the window is filled, since the result text and the tutorial check below
        // are both read from the flow's current mission.
        flow->SetCurrentMission(map, true);
        WK_UI::GameUI* ui = g_main->GetGameUI();
        if (WK_UI::GameOverWnd* gameOver = ui ? ui->GetGameOverWindow() : nullptr)
            gameOver->Show(flow->GetResultText().c_str(), true, flow->IsTutorial(flow->GetCurrentMission()));
    }
    if (clClientNet* net = Net())
        net->SetState(ClientNetState::InLobby);
    g_main->ScheduleTransition(map);
    // Only a program that runs the server itself has one to tell.
    if (svrIServer* server = g_main->GetConnectionManager()->GetServer())
        server->SetGameOver();
}

// Null until the main object and its interface exist, so callers test the result.
WK_UI::GameUI* Interface() {
    return g_main ? g_main->GetGameUI() : nullptr;
}

void ShowHouseOfWisdom() {
    WK_UI::HouseOfWisdomWnd* house = Interface() ? Interface()->GetHouseOfWisdom() : nullptr;
    if (!house || !house->GetWindow())
        return;
    // The window is made visible first and then given its question.
    house->GetWindow()->SetProperty(WK_UI::kPropertyVisible, 1);
    house->ShowQuestion();
}

// The interface's find-unit panel; null before the interface exists.
WK_UI::FindUnitWnd* UnitFinder() {
    return Interface() ? Interface()->GetFindUnitWnd() : nullptr;
}

// Esc closes an open finder, else the objectives window, before it cancels what the selected building
// makes.
void CancelAction(clClientHandler& session) {
    if (WK_UI::FindUnitWnd* finder = UnitFinder(); finder && finder->IsShown()) {
        finder->Close();
        // Each return keeps one press to one step: with the finder and the objectives window both
        // open, the third press is the first to reach the building.
        return;
    }
    WK_UI::ObjectivesWindow* objectives = Interface() ? Interface()->GetObjectivesWindow() : nullptr;
    if (objectives && objectives->IsShown()) {
        objectives->Hide();
        return;
    }
    session.RequestCancel(-1);
}

// Ctrl is tested before Shift and Shift before Alt, so Ctrl+Shift+3 creates group 3 afresh. A
// digit without any of the three changes nothing.
void ChangeControlGroup(const wkKeyEvent& event) {
    clClientHandler* session = Session();
    const int digit = HeldDigit(event, kTopRowDigitKeys);
    if (!session || digit < 0)
        return;
    if (IsHeld(event, kKeysCtrl))
        session->CreateControlGroup(digit);
    else if (IsHeld(event, kKeysShift))
        session->AddToControlGroup(digit);
    else if (IsHeld(event, kKeysAlt))
        session->RemoveFromControlGroup(digit);
}

// The session selects by place in its array, not by the group's number, so the digit is searched
// for: with groups numbered 2 and 5, digit 5 selects index 1. A digit without a group does
// nothing.
void SelectControlGroup(int32_t kind, const wkKeyEvent& event) {
    clClientHandler* session = Session();
    const int digit = HeldDigit(event, kTopRowDigitKeys);
    if (!session || digit < 0)
        return;
    const auto& groups = session->GetGroups();
    for (uint32_t index = 0; index < groups.GetCount(); ++index)
        if (groups[index].number == digit) {
            // The second press centres the camera on the group instead of selecting it.
            session->SelectControlGroup(static_cast<int>(index), kind == kSecondForm);
            return;
        }
}

void ShowBuildingLabels(int32_t kind) {
    // Shown while the key is down, hidden when it comes up.
    const bool show = kind == KeyPressed;
    if (clClientHandler* session = Session()) {
        session->ShowAllBuildingLabels(show);
        session->SetBuildingOutlines(show);
        // Flipped, not set from show: a press and its release leave the bars as they were, and
        // bars already on are hidden while the key is down.
        session->ShowSpiritBars(!session->AreSpiritBarsShown());
    }
}

// Takes a plain function pointer, so the lambda handed to it cannot capture anything.
void WithSession(void (*act)(clClientHandler&)) {
    if (clClientHandler* session = Session())
        act(*session);
}

// The argument serves only to deduce the lambda's type; the callback makes a fresh object of that
// type at each call. This works only for lambdas without captures, which can be default
// constructed, and it lets the result be a plain function pointer. A capture in a table entry
// would not compile.
template <typename Body>
constexpr wkKeyBindingAction Ignoring(Body) {
    return [](int32_t, const wkKeyEvent&) { Body{}(); };
}

// The same for actions that look at which keys are held; the kind of the event is dropped.
template <typename Body>
constexpr wkKeyBindingAction WithKeys(Body) {
    return [](int32_t, const wkKeyEvent& event) { Body{}(event); };
}

// The same for actions on the session, with the check for a missing session made in one place.
// Both the key event and its kind are dropped.
template <typename Body>
constexpr wkKeyBindingAction OnSession(Body) {
    return [](int32_t, const wkKeyEvent&) { WithSession([](clClientHandler& s) { Body{}(s); }); };
}

// In the order of registration.
const clInputAction kActions[] = {
    {"camRotateLeftSmooth", Ignoring([] { Turn(0.0f, -kSmoothTurn); })},
    {"camRotateRightSmooth", Ignoring([] { Turn(0.0f, kSmoothTurn); })},
    {"camSetDefaultHeight", Ignoring([] { SetEyeHeight([](float) { return kDefaultEyeHeight; }); })},
    {"camRotateUpSmooth", Ignoring([] { Turn(-kSmoothTurn, 0.0f); })},
    {"camRotateDownSmooth", Ignoring([] { Turn(kSmoothTurn, 0.0f); })},
    {"camRotateDiscreteLeft", Ignoring([] { SnapYaw(DiscreteYawLeft); })},
    {"camRotateDiscreteRight", Ignoring([] { SnapYaw(DiscreteYawRight); })},
    {"camRotateLeftAroundPoint", Ignoring([] { OrbitScreenCentre(kSmoothTurn); })},
    {"camRotateRightAroundPoint", Ignoring([] { OrbitScreenCentre(-kSmoothTurn); })},
    {"camMoveForward", Ignoring([] { MoveAlongView(kForwardStep); })},
    {"camMoveBackward", Ignoring([] { MoveAlongView(-kForwardStep); })},
    {"camMoveDiscreteUp", Ignoring([] { SetEyeHeight([](float y) { return y + kDiscreteClimb; }); })},
    {"camMoveDiscreteDown", Ignoring([] { SetEyeHeight([](float y) { return y - kDiscreteClimb; }); })},
    {"camIncreaseFOV", Ignoring([] { ChangeFov(kOneDegree); })},
    {"camDecreaseFOV", Ignoring([] { ChangeFov(-kOneDegree); })},
    {"camStop", Ignoring([] { StopCamera(); })},
    {"camSavePosition", WithKeys([](const wkKeyEvent& event) { SavePosition(event); })},
    {"camRestorePosition", WithKeys([](const wkKeyEvent& event) { RestorePosition(event); })},
    {"camTiltUp", Ignoring([] { Tilt(kOneDegree); })},
    {"camTiltDown", Ignoring([] { Tilt(-kOneDegree); })},
    {"camTiltReset", Ignoring([] { ResetTilt(); })},
    {"camSetSmoothHeightLow", Ignoring([] { ClimbTo(kEyeHeightLow); })},
    {"camSetSmoothHeightLowMid", Ignoring([] { ClimbTo(kEyeHeightLowMid); })},
    {"camSetSmoothHeightMidHigh", Ignoring([] { ClimbTo(kEyeHeightMidHigh); })},
    {"camSetSmoothHeightHigh", Ignoring([] { ClimbTo(kEyeHeightHigh); })},
    {"uiShowUnitFindWindow", Ignoring([] {
         // The finder opens only while a world exists.
         if (WK_UI::FindUnitWnd* finder = UnitFinder(); finder && g_core->GetWorld())
             finder->ShowOrCycle();
     })},
    {"gameRequestSpeedIncrease", Ignoring([] { ChangeSpeed(kSpeedUp); })},
    {"gameRequestSpeedDecrease", Ignoring([] { ChangeSpeed(kSlowDown); })},
    {"gameRequestDefaultSpeed", Ignoring([] { DefaultSpeed(); })},
    {"gameRequestPause", Ignoring([] { Pause(); })},
    {"gameSendCustomNumpadEvent", WithKeys([](const wkKeyEvent& event) { SendNumpadEvent(event); })},
    {"gameQuickload", Ignoring([] { QuickLoad(); })},
    {"gameQuicksave", Ignoring([] { QuickSave(); })},
    {"uiShowLoadGameScreen", Ignoring([] { ShowLoadGameScreen(); })},
    {"camRotateSmoothLeft45", Ignoring([] { Turn45(true); })},
    {"camRotateSmoothRight45", Ignoring([] { Turn45(false); })},
    {"uiShowObjectives", OnSession([](clClientHandler& s) { s.ToggleObjectivesWindow(); })},
    {"uiShowHouseOfWisdom", Ignoring([] { ShowHouseOfWisdom(); })},
    {"gameUnitCycleRecruiter",
     OnSession([](clClientHandler& s) { s.CycleUnitsOfKind(clClientHandler::RecruiterList); })},
    {"gameUnitCycleBuilder",
     OnSession([](clClientHandler& s) { s.CycleUnitsOfKind(clClientHandler::BuilderList); })},
    {"gameUnitCycleFriend",
     OnSession([](clClientHandler& s) { s.CycleUnitsOfKind(clClientHandler::FriendList); })},
    {"gameUnitMakeNeutral", OnSession([](clClientHandler& s) { s.RequestChangeUnit(SideNeutral); })},
    {"gameUnitMakeGood", OnSession([](clClientHandler& s) { s.RequestChangeUnit(SideGood); })},
    {"gameUnitMakeEvil", OnSession([](clClientHandler& s) { s.RequestChangeUnit(SideEvil); })},
    {"uiToggleBuildingLabels", Ignoring([] { ToggleBuildingLabelsSetting(); })},
    {"uiToggleHealthBars", OnSession([](clClientHandler& s) { s.ShowHealthBars(!s.AreHealthBarsShown()); })},
    {"gameSwitchToNextGroup", OnSession([](clClientHandler& s) { s.SelectNextSubgroup(); })},
    {"gameCancelAction", OnSession([](clClientHandler& s) { CancelAction(s); })},
    {"gameUnitAttack", Ignoring([] { RunWindowReaction("UnitAttack"); })},
    {"gameUnitPatrol", Ignoring([] { RunWindowReaction("UnitPatrol"); })},
    {"gameUnitMove", Ignoring([] { RunWindowReaction("UnitMove"); })},
    {"gameUnitStop", OnSession([](clClientHandler& s) { s.RequestStop(); })},
    {"gameUnitFollow", Ignoring([] { RunWindowReaction("UnitFollow"); })},
    {"gameUnitLeaveAll", Ignoring([] { RunWindowReaction("UnitLeaveAll"); })},
    {"gameSetRally",
     [](int32_t kind, const wkKeyEvent&) {
         // The second form resets the rally point.
         if (clClientHandler* session = Session())
             session->BeginRallyPlacement(kind == kSecondForm);
     }},
    {"gameUnitSpecialAbility0", Ignoring([] { UseAbilityOfSlot(0); })},
    {"gameUnitSpecialAbility1", Ignoring([] { UseAbilityOfSlot(1); })},
    {"gameUnitSpecialAbility2", Ignoring([] { UseAbilityOfSlot(2); })},
    {"gameUnitSpecialAbility3", Ignoring([] { UseAbilityOfSlot(3); })},
    {"gameUnitToggleAutoAbilities", OnSession([](clClientHandler& s) { s.RequestToggleAutoAbilities(); })},
    {"gameUnitToggleAggressive", OnSession([](clClientHandler& s) { s.RequestToggleAggressive(); })},
    {"videoToggleFullscreenEffect", Ignoring([] { CyclePostEffect(); })},
    {"gameWin", Ignoring([] { Win(); })},
    {"camToggleFollowMode", OnSession([](clClientHandler& s) {
         // A toggle: with no unit followed it starts on the selection's leading unit, and with one
         // followed it stops, whichever unit that is.
         s.SetCameraFollowUnit(s.GetFollowUnitId() == clClientHandler::kNoUnit
                                   ? kFollowLeadingUnit
                                   : clClientHandler::kStopFollowing);
     })},
    {"globalEffect", WithKeys([](const wkKeyEvent& event) { GlobalEffect(event); })},
    {"camGoToLastEvent", OnSession([](clClientHandler& s) { s.GoToLastEvent(); })},
    {"gameUnitCreateGroup", WithKeys([](const wkKeyEvent& event) { ChangeControlGroup(event); })},
    {"gameUnitSelectGroup", [](int32_t kind, const wkKeyEvent& event) { SelectControlGroup(kind, event); }},
    {"gameQuit", Ignoring([] {
         if (g_main)
             g_main->RequestQuit();
     })},
    {"uiShowBuildingLabels", [](int32_t kind, const wkKeyEvent&) { ShowBuildingLabels(kind); }},
};

} // namespace

// The span views the static table, so it stays valid for as long as the program runs.
std::span<const clInputAction> GetInputActions() {
    return kActions;
}

void clRendererGame::RegisterBindings() {
    // Camera places saved earlier are forgotten, so a restore after this finds nothing until a new
    // place is saved.
    for (clCameraSlot& slot : GetCameraSlots())
        slot.saved = false;
    // All commands are registered before the script runs, because game_bind can only bind names
    // that Lua already knows.
    for (const clInputAction& action : kActions)
        RegisterLuaCommand(action.name, action.callback);
    Scripting::State& lua = Scripting::GetMainState();
    // The function is optional: without it the commands exist, but no keys are bound here.
    if (lua.HasGlobal("game_bind"))
        lua.CallGlobal("game_bind");
}
