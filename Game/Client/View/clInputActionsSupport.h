// What the named input actions share: the objects of the running game that they act on, and the
// camera actions, which live in clInputActionsCamera.cpp. Every lookup is null while its object is
// missing, and an action then does nothing.
#pragma once

#include "Engine/Api/wkIKeyboard.h"

#include <cstdint>

class clClientHandler;
class clClientNet;
class wkICamera;

namespace clInputActionParts {

wkICamera* Camera();
clClientHandler* Session();
clClientNet* Net();
// The camera for the actions that rest while the camera follows a unit; null then.
wkICamera* FreeCamera();
void SendCameraEvent(int kind);
bool IsHeld(const wkKeyEvent& event, const uint32_t (&codes)[2]);

// The camera actions, by the step each takes.
void Turn(float pitch, float yaw);
void SnapYaw(float (*step)(float));
void OrbitScreenCentre(float angle);
void MoveAlongView(float length);
void SetEyeHeight(float (*height)(float));
void ChangeFov(float step);
void Tilt(float step);
void ClimbTo(float height);
void StopCamera();
void ResetTilt();
void Turn45(bool left);
void SavePosition(const wkKeyEvent& event);
void RestorePosition(const wkKeyEvent& event);

} // namespace clInputActionParts
