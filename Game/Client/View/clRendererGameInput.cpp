// The game view's mouse and keys: orders, selection, hover, scrolling and the middle-button turn.
#include "Game/Client/View/clRendererGame.h"

#include "Engine/Api/wkICamera.h"
#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIEntity.h"
#include "Engine/Api/wkIGraphicsDevice.h"
#include "Engine/Api/wkIPicker.h"
#include "Engine/Api/wkIWindowManager.h"
#include "Engine/Api/wkIWorld.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/Net/clClientNet.h"
#include "Game/Client/Net/clConnectionManager.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/UI/Dialogs/wkMessageBox.h"
#include "Game/Client/Units/kaRenderableUnit.h"
#include "Game/Client/View/FastNormalize.h"
#include "Game/Client/View/clKeys.h"
#include "Platform/Window.h"
#include "Stockpile/CfgVar.h"

#include <cmath>

namespace {

Cfg::Var<bool> cl_camera_circle_movement("cl_camera_circle_movement", false,
                                         "Enable new camera mega movement mode");
// RotateByDrag reads this on each step, so a change takes effect in the middle of a drag.
Cfg::Var<bool> cl_camera_old_mouse_control("cl_camera_old_mouse_control", false,
                                           "Enable old camera mode when pressing MOUSE2 button");

// Window pixels from an edge within which the cursor scrolls the camera.
constexpr float kEdgeScrollBorder = 10.0f;
// An edge that is held scrolls this much more once the camera moves.
constexpr float kEdgeScrollBoost = 2.0f;
// The circle mode's push at an edge.
constexpr float kCircleEdgePush = 2.0f;
// Window pixels of drag a rotation step is made of.
constexpr float kRotationDragDivisor = 5.0f;
// Drag tilt per rotation step.
constexpr float kDragTiltPerStep = 0.01f;
// World units the old mouse control moves the eye per rotation step.
constexpr float kOldControlMovePerStep = 5.0f;
// The wheel's movement: world units per wheel delta unit, along a direction this steep.
constexpr float kWheelMovePerDelta = 2.0f;
constexpr float kWheelDownwardY = -10.0f;

// CameraRotate and CameraMove have the same values in clInputActionsCamera.cpp; keep the two enums
// in step.
enum CameraEvent : int { CameraEdgeScroll = 0, CameraRotate = 1, CameraMove = 2 };
// How a left click selects (clClientHandler::EndSelectionRect).
enum SelectionMode : int { SelectPlain = 0, SelectSameKindOnScreen = 1, SelectSameKindEverywhere = 2 };

clClientHandler* Session() {
    return g_main ? g_main->GetClientHandler() : nullptr;
}

wkICamera* Camera() {
    wkIGraphicsDevice* device = g_core->GetGraphicsDevice();
    return device ? device->GetCamera() : nullptr;
}

void SendCameraEvent(int kind) {
    clConnectionManager* connections = g_main ? g_main->GetConnectionManager() : nullptr;
    if (clClientNet* net = connections ? connections->GetNetworkClient() : nullptr)
        net->SendCameraEvent(kind);
}

struct DevicePoint {
    float x = 0.0f;
    float y = 0.0f;
};

// Turns a cursor position into the coordinates that the selection rectangle and Camera's
// ScreenToRay take. Without a picker the result is (0, 0).
DevicePoint ToDevice(int32_t x, int32_t y) {
    DevicePoint point;
    if (wkIPicker* picker = g_core->GetPicker())
        picker->ScreenToWorld(x, y, point.x, point.y);
    return point;
}

bool IsUnitKind(wkEntityKind kind) {
    return kind == kEntityKindUnit || kind == kEntityKindVehicle || kind == kEntityKindBuilding;
}

bool IsSelectionRectActive(const clClientHandler* session) {
    return session && session->GetSelectionRect().active;
}

} // namespace

// A pending map click target sees each event first, whatever its code. When it returns true the
// event is used up and the target is cleared; otherwise the event goes on to the normal handling,
// with some buttons held back while the target stays pending.
void clRendererGame::HandleMouseEvent(const wkMouseEvent& event, bool following) {
    if (clMain::MapClickTarget target = application->GetMapClickTarget();
        target && target(event.code, event.x, event.y)) {
        application->SetMapClickTarget(nullptr);
        return;
    }
    // Asked again after the call above, because the callback may itself have changed the target.
    const bool targetPending = application->GetMapClickTarget() != nullptr;
    switch (event.code) {
    case MouseRightUp:
    case MouseRightDown:
    case MouseRightDouble:
        // While a target is pending, a right button event cancels it and gives no order. The
        // release that follows a cancelling press does nothing, since orders are given only on a
        // press or a double click.
        if (targetPending)
            application->SetMapClickTarget(nullptr);
        else if (event.code != MouseRightUp)
            GiveRightClickOrder(event);
        return;
    case MouseMiddleDown:
        StartRotation(event, following);
        return;
    case MouseMiddleUp:
        if (wkIWindowManager* windows = g_core->GetWindowManager())
            windows->SetCapture(false);
        rotating = 0;
        return;
    case MouseWheel:
        Zoom(event.value);
        return;
    default:
        // Left clicks are kept from the selection while a target is pending; the wheel and the
        // middle button still work.
        if (!targetPending)
            HandleLeftButton(event);
        return;
    }
}

// Shoots a ray through the cursor and turns what it hits into one request. Nothing hit, or an
// entity that the session does not know as a unit, means a move to the ground point; a known unit
// means attack, follow or enter.
void clRendererGame::GiveRightClickOrder(const wkMouseEvent& event) {
    clClientHandler* session = Session();
    wkICamera* camera = Camera();
    wkIWorld* world = g_core->GetWorld();
    if (!session || !camera || !world)
        return;
    const DevicePoint point = ToDevice(event.x, event.y);
    wkPoint3 origin;
    wkPoint3 direction;
    camera->ScreenToRay(point.x, point.y, origin, direction);
    wkIEntity* entity = world->PickEntity(origin, direction, true);
    kaRenderableUnit* unit = nullptr;
    if (entity) {
        // An entity of another kind swallows the click: no move order is sent to the ground behind
        // it.
        if (!IsUnitKind(entity->GetKind()))
            return;
        unit = session->FindUnit(entity->GetId());
    }
    if (!unit) {
        wkPoint3 ground;
        if (world->RayToGround(origin, direction, ground))
            session->RequestMove(ground.x, ground.z, 1, 0);
        return;
    }
    // The entity cannot be null here, because a unit is looked up only through one.
    if (entity->GetProperty(kEntityHidden) != 0)
        return;
    wkIKeyboard* keys = g_core->GetKeyboard();
    const bool ctrl = keys && IsCtrlDown(*keys);
    // Ownership alone decides: a unit of another slot counts as an enemy unless its side is
    // neutral. Ctrl forces an attack on one's own or a neutral unit, and Alt is looked at only
    // when neither applies, so Alt on an enemy still attacks.
    const bool enemy = unit->GetOwner() != session->GetLocalSlot() && unit->GetSide() != SideNeutral;
    if (ctrl || enemy)
        session->RequestAttack(unit->GetId());
    else if (keys && IsAltDown(*keys))
        session->RequestFollow(unit->GetId());
    else
        session->RequestEnter(unit->GetId(), 1);
}

// A plain press starts a rectangle and sets dragging, and the release ends it. Presses with Ctrl
// or Alt select at once and start no rectangle.
void clRendererGame::HandleLeftButton(const wkMouseEvent& event) {
    clClientHandler* session = Session();
    if (!session)
        return;
    const DevicePoint point = ToDevice(event.x, event.y);
    wkIKeyboard* keys = g_core->GetKeyboard();
    switch (event.code) {
    case MouseLeftDown:
        if (keys && IsCtrlDown(*keys)) {
            session->EndSelectionRect(SelectSameKindOnScreen, point.x, point.y);
        } else if (keys && IsAltDown(*keys)) {
            session->EndSelectionRect(SelectSameKindEverywhere, point.x, point.y);
        } else {
            session->BeginSelectionRect(point.x, point.y);
            dragging = true;
        }
        return;
    case MouseLeftUp:
        // The release after a Ctrl or Alt press, or after a double click, arrives with dragging
        // false. Without this test it would run a plain selection over the one just made.
        if (dragging)
            session->EndSelectionRect(SelectPlain, point.x, point.y);
        dragging = false;
        return;
    case MouseLeftDouble:
        session->EndSelectionRect(SelectSameKindOnScreen, point.x, point.y);
        dragging = false;
        return;
    default:
        return;
    }
}

void clRendererGame::StartRotation(const wkMouseEvent& event, bool following) {
    wkICamera* camera = Camera();
    if (!camera)
        return;
    // The capture taken here is given back by the MouseMiddleUp case of HandleMouseEvent, which
    // also clears rotating.
    if (wkIWindowManager* windows = g_core->GetWindowManager())
        windows->SetCapture(true);
    rotating = 1;
    lastCursorX = event.x;
    lastCursorY = following ? 0.0f : static_cast<float>(event.y);
    // Computed once per drag and then kept, so the camera turns around one ground point although
    // the eye itself moves.
    pivot = RotationPivot(camera->GetPosition(), camera->GetViewDirection());
}

// Moves the eye along a fixed steep slope in the direction of the view, whatever its pitch. It
// does not look at whether a unit is followed.
void clRendererGame::Zoom(int32_t wheelDelta) {
    wkICamera* camera = Camera();
    if (!camera)
        return;
    wkPoint3 step = camera->GetViewDirection();
    // The level part is brought to length 1 before the downward part is set, otherwise the slope
    // would change with the camera's pitch. With y at -10 the final direction is about 0.1 forward
    // and 0.995 down, so a delta of 120 gives a length of 240: some 24 units forward and 239 down.
    // A negative delta goes back up.
    step.y = 0.0f;
    FastNormalize(step);
    step.y = kWheelDownwardY;
    FastNormalize(step);
    const float length = static_cast<float>(wheelDelta) * kWheelMovePerDelta;
    camera->MoveBy({step.x * length, step.y * length, step.z * length});
    SendCameraEvent(CameraMove);
}

// Runs once a frame after the mouse queue is empty, so the rectangle's corner follows the latest
// cursor position even when no event came.
void clRendererGame::FollowDragWithRect(clClientHandler& session) {
    wkIMouse* mouse = g_core->GetMouse();
    const DevicePoint point = ToDevice(mouse->GetX(), mouse->GetY());
    session.MoveSelectionRectEnd(point.x, point.y);
}

// Gives at most one direction, as the keys are tested in the order 8, 4, 6, 2: with 8 and 4 held
// only the forward step counts. The edge count stays 0, so keys cause no CameraEdgeScroll events.
clScrollStep clRendererGame::KeyboardScroll(bool following) const {
    clScrollStep scroll;
    wkIKeyboard* keys = g_core->GetKeyboard();
    // Ctrl and Alt stop the scrolling because numpad keys pressed with a modifier can be bound to
    // actions, such as Ctrl+Numpad1 for saving a position.
    if (following || !keys || IsAltDown(*keys) || IsCtrlDown(*keys) || IsSelectionRectActive(Session()))
        return scroll;
    if (keys->IsKeyDown(kKeyNumpad8))
        scroll.z = 1.0f;
    else if (keys->IsKeyDown(kKeyNumpad4))
        scroll.x = -1.0f;
    else if (keys->IsKeyDown(kKeyNumpad6))
        scroll.x = 1.0f;
    else if (keys->IsKeyDown(kKeyNumpad2))
        scroll.z = -1.0f;
    return scroll;
}

// Picks the entity under the cursor anew on each call and hands its id to the session, or kNoUnit
// to clear the highlight.
void clRendererGame::HighlightUnitUnderCursor() {
    clClientHandler* session = Session();
    wkICamera* camera = Camera();
    wkIWorld* world = g_core->GetWorld();
    wkIMouse* mouse = g_core->GetMouse();
    if (!session || !camera || !world)
        return;
    WK_UI::GameUI* ui = application->GetGameUI();
    // While the message box is busy the function leaves before SetHighlightedUnit, so the
    // highlight of the frame before stays as it is.
    if (WK_UI::wkMessageBox* box = ui ? ui->GetMessageBox() : nullptr; box && box->IsBusy())
        return;
    const DevicePoint point = ToDevice(mouse->GetX(), mouse->GetY());
    wkPoint3 origin;
    wkPoint3 direction;
    camera->ScreenToRay(point.x, point.y, origin, direction);
    wkIEntity* entity = world->PickEntity(origin, direction, false);
    // Only vehicles and buildings light up; kEntityKindUnit does not, although a right click
    // accepts it. Hidden and fogged entities count as nothing under the cursor.
    const bool highlight =
        entity && (entity->GetKind() == kEntityKindVehicle || entity->GetKind() == kEntityKindBuilding) &&
        entity->GetProperty(kEntityHidden) == 0 && entity->GetProperty(kEntityFogged) == 0;
    session->SetHighlightedUnit(highlight ? static_cast<int32_t>(entity->GetId()) : clClientHandler::kNoUnit,
                                false);
}

clScrollStep clRendererGame::EdgeScroll(const clEdgeScrollInput& input, clScrollStep scroll) {
    // One edge alone answers, tested in the order left, top, right, bottom. The push across the
    // edge is fixed and the other axis grows with the distance from the centre: at (5, 200) on a
    // 1000 by 800 device the result is x = -2 and z = (400 - 200) / 400 = 0.5. The border is
    // measured in device pixels here.
    if (input.circle) {
        const float hw = input.deviceWidth * 0.5f;
        const float hh = input.deviceHeight * 0.5f;
        const float x = input.deviceX;
        const float y = input.deviceY;
        if (x <= kEdgeScrollBorder)
            return {-kCircleEdgePush, (hh - y) / hh, 1};
        if (y <= kEdgeScrollBorder)
            return {(x - hw) / hw, kCircleEdgePush, 1};
        if (x >= input.deviceWidth - kEdgeScrollBorder)
            return {kCircleEdgePush, (hh - y) / hh, 1};
        if (y >= input.deviceHeight - kEdgeScrollBorder)
            return {(x - hw) / hw, -kCircleEdgePush, 1};
        // Away from the edges the keys' scrolling passes through unchanged.
        return scroll;
    }
    // The step is 1 from rest and 3 once the camera moves. The edges are tested independently, so
    // the top left corner at rest adds -1 to x and 1 to z and counts two edges.
    const float step = input.alreadyScrolling ? 1.0f + kEdgeScrollBoost : 1.0f;
    if (input.windowX <= kEdgeScrollBorder) {
        scroll.x -= step;
        ++scroll.edges;
    }
    if (input.windowY <= kEdgeScrollBorder) {
        scroll.z += step;
        ++scroll.edges;
    }
    if (input.windowX >= input.windowRight - kEdgeScrollBorder) {
        scroll.x += step;
        ++scroll.edges;
    }
    if (input.windowY >= input.windowBottom - kEdgeScrollBorder) {
        scroll.z -= step;
        ++scroll.edges;
    }
    return scroll;
}

// Takes the keys' step in scroll and replaces it with the combined one. During a selection
// rectangle it leaves scroll alone, so that dragging to a window edge does not move the view.
void clRendererGame::ScrollAtEdges(clScrollStep& scroll) {
    if (IsSelectionRectActive(Session()))
        return;
    wkIMouse* mouse = g_core->GetMouse();
    wkIGraphicsDevice* device = g_core->GetGraphicsDevice();
    wkICamera* camera = device->GetCamera();
    clEdgeScrollInput input;
    input.circle = cl_camera_circle_movement;
    const DevicePoint point = ToDevice(mouse->GetX(), mouse->GetY());
    input.deviceX = point.x;
    input.deviceY = point.y;
    input.deviceWidth = static_cast<float>(device->GetWidth());
    input.deviceHeight = static_cast<float>(device->GetHeight());
    input.windowX = static_cast<float>(mouse->GetX());
    input.windowY = static_cast<float>(mouse->GetY());
    // Without a presentation window the device's size stands in for the client rectangle.
    const Platform::Window* window = device->GetPresentationWindow();
    input.windowRight = static_cast<float>(window ? window->GetWindowWidth() : device->GetWidth());
    input.windowBottom = static_cast<float>(window ? window->GetWindowHeight() : device->GetHeight());
    const wkPoint3 velocity = camera->GetScrollVelocity();
    // Any movement counts, so scrolling by key also brings on the faster edge step.
    input.alreadyScrolling = velocity.x != 0.0f || velocity.y != 0.0f || velocity.z != 0.0f;
    scroll = EdgeScroll(input, scroll);
    // One event goes out for each edge, so a corner sends two outside the circle mode.
    for (int edge = 0; edge < scroll.edges; ++edge)
        SendCameraEvent(CameraEdgeScroll);
}

// Turns the cursor's movement since the last call into a turn around the pivot and a change of
// drag tilt. A move of 50 pixels right and 25 down gives dx = 10 and dy = 5: the rotation gets -10
// and the tilt grows by 0.05.
void clRendererGame::RotateByDrag() {
    wkIMouse* mouse = g_core->GetMouse();
    wkICamera* camera = Camera();
    if (!camera)
        return;
    const auto x = static_cast<float>(mouse->GetX());
    const auto y = static_cast<float>(mouse->GetY());
    const float dx = (x - lastCursorX) / kRotationDragDivisor;
    const float dy = (y - lastCursorY) / kRotationDragDivisor;
    // Stored on each call, so that the next one measures only new movement; otherwise the same
    // pixels would turn the camera again and again.
    lastCursorX = x;
    lastCursorY = y;
    camera->SetDragTilt(camera->GetDragTilt() + dy * kDragTiltPerStep);
    camera->RotateAround(pivot, 0.0f, -dx);
    SendCameraEvent(CameraRotate);
    if (cl_camera_old_mouse_control) {
        // Read after RotateAround, so the move starts from the turned eye and follows the turned
        // view. Dragging down gives a negative length and backs the eye away: dy = 5 moves it by
        // -25 along the view.
        const wkPoint3 eye = camera->GetPosition();
        const wkPoint3 view = camera->GetViewDirection();
        const float along = -dy * kOldControlMovePerStep;
        camera->SetPosition({eye.x + view.x * along, eye.y + view.y * along, eye.z + view.z * along}, 0);
    }
}
