// The camera's input actions and the lookups that every action shares.
#include "Game/Client/View/clInputActions.h"
#include "Game/Client/View/clInputActionsSupport.h"

#include "Engine/Api/wkICamera.h"
#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIGraphicsDevice.h"
#include "Engine/Api/wkIPicker.h"
#include "Engine/Api/wkITimer.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/Net/clClientNet.h"
#include "Game/Client/Net/clConnectionManager.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Client/View/clKeys.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Sixteen steps of pi / 8 make exactly one full turn, so a change to either constant must change
// the other. Odd indices lie halfway between the multiples of 45 degrees.
constexpr int kYawSteps = 16;
constexpr float kYawStep = std::numbers::pi_v<float> / 8.0f;
constexpr float kFullTurn = 2.0f * std::numbers::pi_v<float>;
constexpr float kMaxFov = 3.1415927f;
constexpr float kMinFov = 0.2617994f;
constexpr float kMaxTilt = 1.4835298f;  // 85 degrees
constexpr float kMinTilt = 0.08726647f; // 5 degrees
// World units a second of the smooth climbs.
constexpr float kClimbSpeed = 500.0f;

// The values match the enum of the same name in clRendererGameInput.cpp; both are sent through
// clClientNet::SendCameraEvent, so they have to stay equal.
enum CameraEvent : int { CameraRotate = 1, CameraMove = 2 };
// The engine clock's period that a discrete turn starts.
constexpr int kTurnPeriod = 6;

std::array<clCameraSlot, kCameraSlotCount> cameraSlots;

float YawOnTable(int index) {
    return static_cast<float>(index) * kYawStep;
}

// std::fmod keeps the sign of its first argument, so a negative yaw needs one more turn: -pi / 2
// stays -pi / 2 and becomes 3 pi / 2.
float NormalisedYaw(float yaw) {
    float turned = std::fmod(yaw, kFullTurn);
    if (turned < 0.0f)
        turned += kFullTurn;
    return turned;
}

} // namespace

namespace clInputActionParts {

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

// A missing session counts as not following. A camera returned from here also proves that g_core
// and its graphics device exist, which the callers below rely on.
wkICamera* FreeCamera() {
    const clClientHandler* session = Session();
    const bool following = session && session->GetFollowUnitId() != clClientHandler::kNoUnit;
    return following ? nullptr : Camera();
}

void SendCameraEvent(int kind) {
    if (clClientNet* net = Net())
        net->SendCameraEvent(kind);
}

bool IsHeld(const wkKeyEvent& event, const uint32_t (&codes)[2]) {
    return event.IsDown(codes[0]) || event.IsDown(codes[1]);
}

void Turn(float pitch, float yaw) {
    if (wkICamera* camera = FreeCamera()) {
        camera->TurnBy(pitch, yaw);
        SendCameraEvent(CameraRotate);
    }
}

// The step function is DiscreteYawRight or DiscreteYawLeft, or another that maps a yaw to a yaw.
// Pitch is written back as it was read.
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
    wkIPicker* picker = camera ? g_core->GetPicker() : nullptr;
    if (!picker)
        return;
    const wkIGraphicsDevice* device = g_core->GetGraphicsDevice();
    // When the ray through the middle of the screen finds no ground, the action ends before the
    // orbit angle is touched.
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

// Uses Camera and not FreeCamera, so the height changes even while a unit is followed; ChangeFov
// and SavePosition do the same.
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
    // The automatic tilt goes off as soon as a pitch is chosen by hand; ResetTilt is the action
    // that turns it on again.
    camera->SetAutoTilt(false);
    camera->SetAngles(angles, 1);
}

void ClimbTo(float height) {
    if (wkICamera* camera = FreeCamera())
        camera->MoveToHeight(height, kClimbSpeed);
}

void StopCamera() {
    if (wkICamera* camera = FreeCamera())
        camera->Stop();
}

void ResetTilt() {
    if (wkICamera* camera = FreeCamera())
        camera->SetAutoTilt(true);
}

void Turn45(bool left) {
    wkICamera* camera = FreeCamera();
    if (camera && left)
        camera->Turn45Left();
    else if (camera)
        camera->Turn45Right();
}

// The lowest held numpad digit picks the slot: with 1 and 3 both down, slot 1 is overwritten.
// Nothing is stored when no digit is held.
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
    // The digit must be tested before it is used as an index, because -1 cast to unsigned would
    // point far outside the array. An unsaved slot leaves the camera alone instead of sending it
    // to the origin.
    if (!camera || digit < 0 || !cameraSlots[static_cast<uint32_t>(digit)].saved)
        return;
    const clCameraSlot& slot = cameraSlots[static_cast<uint32_t>(digit)];
    camera->SetPosition({slot.position[0], slot.position[1], slot.position[2]}, 0);
    camera->SetAngles({slot.angles[0], slot.angles[1]}, 1);
}

} // namespace clInputActionParts

// Finds the first table yaw not below the given one. A yaw exactly on the table moves one entry
// on, from 0 to pi / 8; one between entries goes to the next multiple of 45 degrees, so 0.1 finds
// index 1, which is odd, and ends at index 2.
float DiscreteYawRight(float yaw) {
    const float turned = NormalisedYaw(yaw);
    int index = 0;
    while (index < kYawSteps && YawOnTable(index) < turned)
        ++index;
    // A yaw past the last entry, such as 6.0 against 5.89, runs off the table and wraps to 0.
    if (index == kYawSteps)
        index = 0;
    if (YawOnTable(index) == turned || index % 2 == 1)
        index = (index + 1) % kYawSteps;
    return YawOnTable(index);
}

// The mirror of DiscreteYawRight: finds the last table yaw not above the given one, so 0.5 finds
// index 1 and ends at 0.
float DiscreteYawLeft(float yaw) {
    const float turned = NormalisedYaw(yaw);
    int index = kYawSteps - 1;
    while (index > 0 && YawOnTable(index) > turned)
        --index;
    if (YawOnTable(index) == turned || index % 2 == 1)
        index = (index + kYawSteps - 1) % kYawSteps;
    return YawOnTable(index);
}

std::array<clCameraSlot, kCameraSlotCount>& GetCameraSlots() {
    return cameraSlots;
}
