// The rally flag and the move marker, and where the camera looks: the last event, or a unit it follows.
#include "Engine/Api/UI/Message.h"
#include "Engine/Api/wkICamera.h"
#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIGraphicsDevice.h"
#include "Engine/Api/wkIWindowManager.h"
#include "Engine/Api/wkIWorld.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Client/Session/clClientHandlerOrdersSupport.h"
#include "Game/Client/Units/kaRenderableUnit.h"

namespace {

// The marker's animation is cut this much short, so that it never starts over before it hides, s.
constexpr float kMarkerEndEarly = 0.1f;
// The marker's clip, and how long a marker without one stays, s.
constexpr const char* kMarkerClip = "marker";
constexpr float kMarkerStillSeconds = 1.0f;
// A turn delay of one second lets the follow camera turn at once.
constexpr float kTurnAtOnce = 1.0f;
// The window message that shows the follow state on the in-game window's follow button.
constexpr int32_t kFollowStateMessage = 34;
constexpr int32_t kFollowButton = 40;

wkICamera* CameraOf(wkICore* core) {
    wkIGraphicsDevice* device = core ? core->GetGraphicsDevice() : nullptr;
    return device ? device->GetCamera() : nullptr;
}

bool CannotBeFollowed(const kaRenderableUnit& unit) {
    return unit.IsStatic() || unit.GetContainerId() != kaBaseUnit::kNoId;
}

} // namespace

void clClientHandler::ShowRallyFlag(NetPoint cell) {
    if (RallyFlagMesh && cell.x != -1 && cell.y != -1)
        RallyFlagMesh->SetCell({cell.x, cell.y});
}

void clClientHandler::ShowRallyFlagAtUnit(uint32_t unitId) {
    if (const kaRenderableUnit* unit = FindUnit(unitId); unit && RallyFlagMesh)
        RallyFlagMesh->SetPosition(unit->GetEntityPosition());
}

void clClientHandler::ShowMoveMarker(float x, float z) {
    if (!MoveMarkerMesh)
        return;
    const float ground = Map ? Map->GetHeightAt(x, z) : 0.0f;
    MoveMarkerMesh->SetPosition({x, ground, z});
    const float length = MoveMarkerMesh->GetAnimationLength(kMarkerClip);
    if (length > 0)
        MoveMarkerMesh->Play(kMarkerClip, 1.0f, 0.0f);
    MoveMarkerTimeLeft = (length > 0 ? length : kMarkerStillSeconds) - kMarkerEndEarly;
    MoveMarkerMesh->SetProperty(kEntityHidden, 0);
    MoveMarkerShown = true;
}

void clClientHandler::GoToLastEvent() {
    if (LastEventCell.x == -1 || LastEventCell.y == -1)
        return;
    if (wkICamera* camera = CameraOf(Core))
        camera->LookAt(LastEventCell.x * clOrders::kCellSize, LastEventCell.y * clOrders::kCellSize);
}

void clClientHandler::SetCameraFollowUnit(int32_t unitId) {
    if (unitId != kNoUnit) {
        if (const kaRenderableUnit* unit = FindUnit(static_cast<uint32_t>(unitId));
            unit && CannotBeFollowed(*unit))
            return;
        // An id without a unit is taken too: the next update finds it gone and stops following.
        FollowUnitId = unitId;
        FollowSelection = false;
        CameraTurnDelay = kTurnAtOnce;
    } else if (!Selection.IsEmpty()) {
        if (const kaRenderableUnit* leading = FindUnit(Selection[0]); leading && CannotBeFollowed(*leading))
            return;
        FollowUnitId = static_cast<int32_t>(Selection[0]);
        FollowSelection = true;
        CameraTurnDelay = kTurnAtOnce;
    } else {
        FollowUnitId = kNoUnit;
        FollowSelection = false;
        CameraTurnDelay = 0;
    }
    if (wkIWindowManager* windows = Core->GetWindowManager())
        windows->PostMessage({kFollowStateMessage, -1, kFollowButton, FollowSelection ? 1 : 0, 0});
}
