#include "Game/Client/View/clInputActions.h"

#include "Game/Client/Session/clLuaCommands.h"

#include "Engine/Api/wkICamera.h"
#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIGraphicsDevice.h"
#include "Engine/Api/wkIPicker.h"
#include "Engine/Api/wkIPostEffects.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/Net/clClientNet.h"
#include "Game/Client/Net/clConnectionManager.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Client/View/clKeys.h"
#include "Game/Client/View/clRendererGame.h"
#include "Game/Common/Units/wkIBaseUnit.h"
#include "Stockpile/CfgVar.h"
#include "Stockpile/Scripting.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float kOneDegree = 0.017453292f;
constexpr float kSmoothTurn = 0.2617994f; // 15 degrees
constexpr float kMaxFov = 3.1415927f;
constexpr float kMinFov = 0.2617994f;
constexpr float kMaxTilt = 1.4835298f;  // 85 degrees
constexpr float kMinTilt = 0.08726647f; // 5 degrees
constexpr float kDefaultEyeHeight = 250.0f;
constexpr float kDiscreteClimb = 140.0f;
constexpr float kForwardStep = 5.0f;
// World units a second of the smooth climbs.
constexpr float kClimbSpeed = 500.0f;
constexpr float kEyeHeightLow = 45.0f;
constexpr float kEyeHeightLowMid = 175.0f;
constexpr float kEyeHeightMidHigh = 300.0f;
constexpr float kEyeHeightHigh = 600.0f;
constexpr float kSpeedUp = 1.25f;
constexpr float kSlowDown = 0.8f;

constexpr int kYawSteps = 16;
constexpr float kYawStep = std::numbers::pi_v<float> / 8.0f;
constexpr float kFullTurn = 2.0f * std::numbers::pi_v<float>;

enum CameraEvent : int { CameraRotate = 1, CameraMove = 2 };
// The engine clock's period that a discrete turn starts.
constexpr int kTurnPeriod = 6;
// The key binder's kind of a second press soon after the first.
constexpr int32_t kSecondForm = KeyDoublePressed;
// The follow id of the selection's leading unit.
constexpr int32_t kFollowLeadingUnit = -1;

std::array<clCameraSlot, kCameraSlotCount> cameraSlots;
// The game speed that a pause of a replay goes back to.
double speedBeforePause = 1.0;

wkICamera* Camera() {
    wkIGraphicsDevice* device = g_core ? g_core->GetGraphicsDevice() : nullptr;
    return device ? device->GetCamera() : nullptr;
}

clClientHandler* Session() {
    return g_main ? g_main->GetClientHandler() : nullptr;
}

clClientNet* Net() {
    clConnectionManager* connections = g_main ? g_main->GetConnectionManager() : nullptr;
    return connections ? connections->GetNetworkClient() : nullptr;
}

bool IsFollowing() {
    const clClientHandler* session = Session();
    return session && session->GetFollowUnitId() != clClientHandler::kNoUnit;
}

// The camera for the actions that rest while the camera follows a unit; null then.
wkICamera* FreeCamera() {
    return IsFollowing() ? nullptr : Camera();
}

void SendCameraEvent(int kind) {
    if (clClientNet* net = Net())
        net->SendCameraEvent(kind);
}

bool IsHeld(const wkKeyEvent& event, const uint32_t (&codes)[2]) {
    return event.IsDown(codes[0]) || event.IsDown(codes[1]);
}

float YawOnTable(int index) {
    return static_cast<float>(index) * kYawStep;
}

float NormalisedYaw(float yaw) {
    float turned = std::fmod(yaw, kFullTurn);
    if (turned < 0.0f)
        turned += kFullTurn;
    return turned;
}

void Turn(float pitch, float yaw) {
    if (wkICamera* camera = FreeCamera()) {
        camera->TurnBy(pitch, yaw);
        SendCameraEvent(CameraRotate);
    }
}

void SnapYaw(float (*step)(float)) {
    wkICamera* camera = FreeCamera();
    if (!camera)
        return;
    wkAngles angles = camera->GetAngles();
    angles.yaw = step(angles.yaw);
    camera->SetAngles(angles, 1);
    g_core->GetTimer()->Signal(kTurnPeriod);
}

void OrbitScreenCentre(float angle) {
    wkICamera* camera = FreeCamera();
    wkIPicker* picker = g_core->GetPicker();
    wkIGraphicsDevice* device = g_core->GetGraphicsDevice();
    if (!camera || !picker)
        return;
    wkPoint3 centre;
    if (!picker->GroundPointAt(device->GetWidth() * 0.5f, device->GetHeight() * 0.5f, centre))
        return;
    camera->SetOrbitAngle(angle);
    camera->OrbitAround(centre);
}

void MoveAlongView(float length) {
    wkICamera* camera = FreeCamera();
    if (!camera)
        return;
    const wkPoint3 view = camera->GetViewDirection();
    camera->MoveBy({view.x * length, view.y * length, view.z * length});
    SendCameraEvent(CameraMove);
}

void SetEyeHeight(float (*height)(float)) {
    if (wkICamera* camera = Camera()) {
        wkPoint3 eye = camera->GetPosition();
        eye.y = height(eye.y);
        camera->SetPosition(eye, 0);
    }
}

void ChangeFov(float step) {
    if (wkICamera* camera = Camera())
        camera->SetFov(std::clamp(camera->GetFov() + step, kMinFov, kMaxFov), 0);
}

void Tilt(float step) {
    wkICamera* camera = FreeCamera();
    if (!camera)
        return;
    wkAngles angles = camera->GetAngles();
    angles.pitch = std::clamp(angles.pitch + step, kMinTilt, kMaxTilt);
    camera->SetAutoTilt(false);
    camera->SetAngles(angles, 1);
}

void ClimbTo(float height) {
    if (wkICamera* camera = FreeCamera())
        camera->MoveToHeight(height, kClimbSpeed);
}

void SavePosition(const wkKeyEvent& event) {
    wkICamera* camera = Camera();
    const int digit = HeldDigit(event, kNumpadDigitKeys);
    if (!camera || digit < 0)
        return;
    clCameraSlot& slot = cameraSlots[static_cast<uint32_t>(digit)];
    const wkPoint3 eye = camera->GetPosition();
    const wkAngles angles = camera->GetAngles();
    slot = {true, {eye.x, eye.y, eye.z}, {angles.pitch, angles.yaw}};
}

void RestorePosition(const wkKeyEvent& event) {
    wkICamera* camera = FreeCamera();
    const int digit = HeldDigit(event, kNumpadDigitKeys);
    if (!camera || digit < 0 || !cameraSlots[static_cast<uint32_t>(digit)].saved)
        return;
    const clCameraSlot& slot = cameraSlots[static_cast<uint32_t>(digit)];
    camera->SetPosition({slot.position[0], slot.position[1], slot.position[2]}, 0);
    camera->SetAngles({slot.angles[0], slot.angles[1]}, 1);
}

bool CheatsEnabled() {
    const auto* cheats = Cfg::FindVar<bool>("g_cheats_enabled");
    return cheats && cheats->Value();
}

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
        // The announced form: the server toggles its pause and tells every client the new speed.
        net->SendPauseRequest(0);
        return;
    }
    if (g_main->GetGameSpeed() != 0.0) {
        speedBeforePause = g_main->GetGameSpeed();
        g_main->SetGameSpeed(0.0);
    } else {
        g_main->SetGameSpeed(speedBeforePause);
    }
}

void SendNumpadEvent(const wkKeyEvent& event) {
    const int digit = HeldDigit(event, kNumpadDigitKeys);
    if (clClientNet* net = Net(); net && digit >= 0)
        net->SendNumpadEvent(digit);
}

// Each use moves on to the next post effect: none, then each of the device's in turn.
void CyclePostEffect() {
    static uint32_t step = 0;
    static const char* current = nullptr;
    constexpr uint32_t kSteps = 1 + std::size(kPostEffectNames);
    wkIPostEffects* effects = g_core ? g_core->GetPostEffects() : nullptr;
    if (!effects)
        return;
    if (current)
        effects->SetEffect(current, false);
    current = step == 0 ? nullptr : kPostEffectNames[step - 1];
    if (current)
        effects->SetEffect(current, true);
    step = (step + 1) % kSteps;
}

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

void WithSession(void (*act)(clClientHandler&)) {
    if (clClientHandler* session = Session())
        act(*session);
}

template <typename Body>
constexpr wkKeyBindingAction Ignoring(Body) {
    return [](int32_t, const wkKeyEvent&) { Body{}(); };
}

template <typename Body>
constexpr wkKeyBindingAction WithKeys(Body) {
    return [](int32_t, const wkKeyEvent& event) { Body{}(event); };
}

// The camera actions first, then those of the game, each under its name.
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
    {"camStop", Ignoring([] {
         if (wkICamera* camera = FreeCamera())
             camera->Stop();
     })},
    {"camSavePosition", WithKeys([](const wkKeyEvent& event) { SavePosition(event); })},
    {"camRestorePosition", WithKeys([](const wkKeyEvent& event) { RestorePosition(event); })},
    {"camTiltUp", Ignoring([] { Tilt(kOneDegree); })},
    {"camTiltDown", Ignoring([] { Tilt(-kOneDegree); })},
    {"camTiltReset", Ignoring([] {
         if (wkICamera* camera = FreeCamera())
             camera->SetAutoTilt(true);
     })},
    {"camSetSmoothHeightLow", Ignoring([] { ClimbTo(kEyeHeightLow); })},
    {"camSetSmoothHeightLowMid", Ignoring([] { ClimbTo(kEyeHeightLowMid); })},
    {"camSetSmoothHeightMidHigh", Ignoring([] { ClimbTo(kEyeHeightMidHigh); })},
    {"camSetSmoothHeightHigh", Ignoring([] { ClimbTo(kEyeHeightHigh); })},
    {"gameRequestSpeedIncrease", Ignoring([] { ChangeSpeed(kSpeedUp); })},
    {"gameRequestSpeedDecrease", Ignoring([] { ChangeSpeed(kSlowDown); })},
    {"gameRequestDefaultSpeed", Ignoring([] { DefaultSpeed(); })},
    {"gameRequestPause", Ignoring([] { Pause(); })},
    {"gameSendCustomNumpadEvent", WithKeys([](const wkKeyEvent& event) { SendNumpadEvent(event); })},
    {"camRotateSmoothLeft45", Ignoring([] {
         if (wkICamera* camera = FreeCamera())
             camera->Turn45Left();
     })},
    {"camRotateSmoothRight45", Ignoring([] {
         if (wkICamera* camera = FreeCamera())
             camera->Turn45Right();
     })},
    {"gameUnitCycleRecruiter", Ignoring([] {
         WithSession([](clClientHandler& s) { s.CycleUnitsOfKind(clClientHandler::RecruiterList); });
     })},
    {"gameUnitCycleBuilder", Ignoring([] {
         WithSession([](clClientHandler& s) { s.CycleUnitsOfKind(clClientHandler::BuilderList); });
     })},
    {"gameUnitCycleFriend", Ignoring([] {
         WithSession([](clClientHandler& s) { s.CycleUnitsOfKind(clClientHandler::FriendList); });
     })},
    {"gameUnitMakeNeutral",
     Ignoring([] { WithSession([](clClientHandler& s) { s.RequestChangeUnit(SideNeutral); }); })},
    {"gameUnitMakeGood",
     Ignoring([] { WithSession([](clClientHandler& s) { s.RequestChangeUnit(SideGood); }); })},
    {"gameUnitMakeEvil",
     Ignoring([] { WithSession([](clClientHandler& s) { s.RequestChangeUnit(SideEvil); }); })},
    {"uiToggleHealthBars",
     Ignoring([] { WithSession([](clClientHandler& s) { s.ShowHealthBars(!s.AreHealthBarsShown()); }); })},
    {"gameSwitchToNextGroup",
     Ignoring([] { WithSession([](clClientHandler& s) { s.SelectNextSubgroup(); }); })},
    {"gameUnitStop", Ignoring([] { WithSession([](clClientHandler& s) { s.RequestStop(); }); })},
    {"gameSetRally",
     [](int32_t kind, const wkKeyEvent&) {
         // The second form resets the rally point.
         if (clClientHandler* session = Session())
             session->BeginRallyPlacement(kind == kSecondForm);
     }},
    {"gameUnitToggleAutoAbilities",
     Ignoring([] { WithSession([](clClientHandler& s) { s.RequestToggleAutoAbilities(); }); })},
    {"gameUnitToggleAggressive",
     Ignoring([] { WithSession([](clClientHandler& s) { s.RequestToggleAggressive(); }); })},
    {"videoToggleFullscreenEffect", Ignoring([] { CyclePostEffect(); })},
    {"camToggleFollowMode", Ignoring([] {
         WithSession([](clClientHandler& s) {
             s.SetCameraFollowUnit(s.GetFollowUnitId() == clClientHandler::kNoUnit
                                       ? kFollowLeadingUnit
                                       : clClientHandler::kStopFollowing);
         });
     })},
    {"camGoToLastEvent", Ignoring([] { WithSession([](clClientHandler& s) { s.GoToLastEvent(); }); })},
    {"gameUnitCreateGroup", WithKeys([](const wkKeyEvent& event) { ChangeControlGroup(event); })},
    {"gameUnitSelectGroup", [](int32_t kind, const wkKeyEvent& event) { SelectControlGroup(kind, event); }},
    {"gameQuit", Ignoring([] {
         if (g_main)
             g_main->RequestQuit();
     })},
    {"uiShowBuildingLabels",
     [](int32_t kind, const wkKeyEvent&) {
         // Shown while the key is down, hidden when it comes up.
         const bool show = kind == KeyPressed;
         if (clClientHandler* session = Session()) {
             session->ShowAllBuildingLabels(show);
             session->SetBuildingOutlines(show);
             session->ShowSpiritBars(!session->AreSpiritBarsShown());
         }
     }},
};

} // namespace

float DiscreteYawRight(float yaw) {
    const float turned = NormalisedYaw(yaw);
    int index = 0;
    while (index < kYawSteps && YawOnTable(index) < turned)
        ++index;
    if (index == kYawSteps)
        index = 0;
    if (YawOnTable(index) == turned || index % 2 == 1)
        index = (index + 1) % kYawSteps;
    return YawOnTable(index);
}

float DiscreteYawLeft(float yaw) {
    const float turned = NormalisedYaw(yaw);
    int index = kYawSteps - 1;
    while (index > 0 && YawOnTable(index) > turned)
        --index;
    if (YawOnTable(index) == turned || index % 2 == 1)
        index = (index + kYawSteps - 1) % kYawSteps;
    return YawOnTable(index);
}

std::span<const clInputAction> GetInputActions() {
    return kActions;
}

std::array<clCameraSlot, kCameraSlotCount>& GetCameraSlots() {
    return cameraSlots;
}

void clRendererGame::RegisterBindings() {
    for (clCameraSlot& slot : cameraSlots)
        slot.saved = false;
    for (const clInputAction& action : kActions)
        RegisterLuaCommand(action.name, action.callback);
    Scripting::State& lua = Scripting::GetMainState();
    if (lua.HasGlobal("game_bind"))
        lua.CallGlobal("game_bind");
}
