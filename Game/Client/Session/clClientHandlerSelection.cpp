// The selection: what the local player picks with clicks and drags, the selection tools of the named
// input actions and the interface, and the outlines of buildings.
#include "Engine/Api/UI/Message.h"
#include "Engine/Api/wkICamera.h"
#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIGraphicsDevice.h"
#include "Engine/Api/wkIWindowManager.h"
#include "Engine/Api/wkIWorld.h"
#include "Game/Client/Net/clClientNet.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Client/Session/clClientHandlerOrdersSupport.h"
#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/Units/kaRenderableUnit.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"

namespace {

// A click is a drag shorter than this in both directions, device pixels.
constexpr float kClickPixels = 10.0f;
// A drag takes in units this far outside its rectangle, device pixels.
constexpr float kDragMargin = 10.0f;

// Hidden and fogged count alike, since the player sees neither. A unit without a model counts as
// not hidden, which is why SelectDragged tests for the model separately.
bool IsHiddenModel(const kaRenderableUnit& unit) {
    const wkIEntity* model = unit.GetModel();
    return model && (model->GetProperty(kEntityHidden) != 0 || model->GetProperty(kEntityFogged) != 0);
}

// The ray can hit entities that are not units. This test, which also accepts null, must come
// before the entity's id is used to look up a unit.
bool IsPickedUnit(const wkIEntity* entity) {
    if (!entity)
        return false;
    const wkEntityKind kind = entity->GetKind();
    return kind == kEntityKindUnit || kind == kEntityKindVehicle || kind == kEntityKindBuilding;
}

// A unit without a template counts as 0, and because NotifySelectionChanged asks for strictly more
// than the best so far, it can't take the lead from another.
float TemplateHitPoints(const kaRenderableUnit& unit) {
    return unit.GetTemplate() ? unit.GetTemplate()->hitPoints : 0.0f;
}

} // namespace

// Takes one id out of the selection, or all of them for kNoUnit. It works on the ids alone and
// looks up no unit, so it also serves for a unit that is already gone.
void clClientHandler::DeselectUnit(int32_t unitId) {
    if (Selection.IsEmpty())
        return;
    if (unitId == kNoUnit) {
        Selection.Reallocate(Selection.GetCapacity(), 0);
        PostUiEvent({WK_UI::kGameSelectionCleared, -1});
        return;
    }
    const int32_t at = Selection.IndexOf(static_cast<uint32_t>(unitId));
    if (at < 0)
        return;
    Selection.RemoveAt(static_cast<uint32_t>(at));
    // The interface hears of it only if the selection is now empty or the leading unit has
    // changed. Removing an entry further back posts nothing.
    if (Selection.IsEmpty())
        PostUiEvent({WK_UI::kGameSelectionCleared, -1});
    else if (at == 0)
        PostUiEvent({WK_UI::kGameUnitSelected, -1, 0, 0, static_cast<int32_t>(Selection[0])});
}

// The selected flags live on the units, so they are cleared while the list still names them. The
// array keeps its capacity. No event is posted; that is up to the callers.
void clClientHandler::ClearSelection() {
    for (const uint32_t id : Selection)
        if (kaRenderableUnit* unit = FindUnit(id))
            unit->SetSelected(false);
    Selection.Reallocate(Selection.GetCapacity(), 0);
}

kaRenderableUnit* clClientHandler::GetFirstSelectedUnit() const {
    return Selection.IsEmpty() ? nullptr : FindUnit(Selection[0]);
}

// Groups the selection by template name and lets the next group lead. Kinds A A B C B become B B C
// A A, and a second call gives C A A B B, so repeated calls go round all kinds. Within a group the
// order stays.
void clClientHandler::SelectNextSubgroup() {
    const kaRenderableUnit* first = GetFirstSelectedUnit();
    if (Selection.GetCount() < 2 || !first || !first->GetTemplate())
        return;
    const std::string leading = first->GetTemplate()->name;
    std::string next;
    for (uint32_t i = 1; i < Selection.GetCount() && next.empty(); ++i)
        if (const kaRenderableUnit* unit = FindUnit(Selection[i]);
            unit && unit->GetTemplate() && unit->GetTemplate()->name != leading)
            next = unit->GetTemplate()->name;
    if (next.empty())
        return;
    // The next kind leads, then the other kinds, then the kind that led.
    kaArray<uint32_t> led, nextKind, rest;
    led.PushBack(Selection[0]);
    for (uint32_t i = 1; i < Selection.GetCount(); ++i) {
        const kaRenderableUnit* unit = FindUnit(Selection[i]);
        // Ids whose unit or template can't be found go into none of the three lists, and so drop
        // out when the selection is rebuilt.
        if (!unit || !unit->GetTemplate())
            continue;
        const std::string& name = unit->GetTemplate()->name;
        (name == leading ? led : name == next ? nextKind : rest).PushBack(Selection[i]);
    }
    Selection.Reallocate(Selection.GetCapacity(), 0);
    for (const kaArray<uint32_t>* part : {&nextKind, &rest, &led})
        for (const uint32_t id : *part)
            Selection.PushBack(id);
    PostUiEvent({WK_UI::kGameUnitSelected, -1, 0, 0, static_cast<int32_t>(Selection[0])});
}

// Selects the next unit in one of the kind lists and points the camera at it. An index outside the
// lists, an empty list or an id without a unit leaves selection and camera as they are.
void clClientHandler::CycleUnitsOfKind(int kind) {
    if (kind < 0 || kind >= KindListCount)
        return;
    const kaArray<uint32_t>& list = KindLists[kind];
    if (list.IsEmpty())
        return;
    uint32_t target = list[0];
    for (uint32_t i = 0; i < list.GetCount(); ++i)
        if (const kaRenderableUnit* unit = FindUnit(list[i]); unit && unit->IsSelected()) {
            // The modulo wraps at the end: in a list of 3 with the unit at index 2 selected, (2 +
            // 1) % 3 gives index 0. If no unit of the list is selected, the first one stays the
            // target.
            target = list[(i + 1) % list.GetCount()];
            break;
        }
    kaRenderableUnit* unit = FindUnit(target);
    if (!unit)
        return;
    // Following is ended first, as the camera is about to be pointed at a different place.
    if (FollowUnitId != kNoUnit)
        SetCameraFollowUnit(kStopFollowing);
    ClearSelection();
    unit->SetSelected(true);
    Selection.PushBack(target);
    PostUiEvent({WK_UI::kGameUnitSelected, -1, 0, 0, static_cast<int32_t>(target)});
    if (wkICamera* camera = Core->GetGraphicsDevice() ? Core->GetGraphicsDevice()->GetCamera() : nullptr)
        camera->LookAt(unit->GetCell().x * clOrders::kCellSize, unit->GetCell().y * clOrders::kCellSize);
}

// Both corners start at the same point, so a button released without movement has no extent and
// counts as a click. The capture taken here is given back in EndSelectionRect.
void clClientHandler::BeginSelectionRect(float x, float y) {
    SelectionRect = {x, y, x, y, true};
    if (wkIWindowManager* windows = Core->GetWindowManager())
        windows->SetCapture(true);
}

// The end corner must be stored before SelectInRect runs, which reads the rectangle for the pick
// ray, the click test and the drag. Clearing active just stops the drawing; the corners stay
// valid.
void clClientHandler::EndSelectionRect(int mode, float x, float y) {
    SelectionRect.endX = x;
    SelectionRect.endY = y;
    SelectionRect.active = false;
    SelectInRect(mode);
    if (wkIWindowManager* windows = Core->GetWindowManager())
        windows->SetCapture(false);
}

// Adds the unit to what is already selected; callers that want it alone must clear the selection
// first. Null clears it. The interface is notified in each case, even if the unit was selected
// before.
void clClientHandler::SelectUnit(kaRenderableUnit* unit) {
    if (!unit)
        ClearSelection();
    else if (!unit->IsSelected()) {
        unit->SetSelected(true);
        Selection.PushBack(unit->GetId());
    }
    NotifySelectionChanged();
}

void clClientHandler::SelectUnitById(uint32_t id) {
    SelectUnit(FindUnit(id));
}

// Tells the interface what is selected now, after moving the toughest unit to the front. The rest
// of the code takes Selection[0] as the leading unit.
void clClientHandler::NotifySelectionChanged() {
    if (Selection.IsEmpty()) {
        PostUiEvent({WK_UI::kGameSelectionCleared, -1});
        return;
    }
    // The toughest kind leads; ties keep the earlier unit.
    uint32_t strongest = 0;
    float best = 0.0f;
    for (uint32_t i = 0; i < Selection.GetCount(); ++i)
        if (const kaRenderableUnit* unit = FindUnit(Selection[i]); unit && TemplateHitPoints(*unit) > best) {
            best = TemplateHitPoints(*unit);
            strongest = i;
        }
    // Hit points of 100, 300, 300 pick index 1, and the swap gives 300, 100, 300. If no unit has
    // more than 0, strongest stays 0 and the swap changes nothing.
    std::swap(Selection[0], Selection[strongest]);
    PostUiEvent({WK_UI::kGameUnitSelected, -1, 0, 0, static_cast<int32_t>(Selection[0])});
}

// Turns a finished click or drag into a selection. Mode 0 picks one unit or drags a rectangle;
// other modes take units of the clicked kind, with mode 2 for the whole map instead of the
// camera's view.
void clClientHandler::SelectInRect(int mode) {
    if (!Map)
        return;
    const bool shift = clOrders::IsShiftHeld(Core);
    const kaRenderableUnit* leading = GetFirstSelectedUnit();
    // Without shift a new selection replaces the old one. A leading building is dropped even with
    // shift, so that units are not added to it.
    if (!shift || (leading && leading->IsStatic()))
        ClearSelection();

    wkIEntity* picked = nullptr;
    if (wkICamera* camera = Core->GetGraphicsDevice() ? Core->GetGraphicsDevice()->GetCamera() : nullptr) {
        wkPoint3 origin, direction;
        camera->ScreenToRay(SelectionRect.endX, SelectionRect.endY, origin, direction);
        picked = Map->PickEntity(origin, direction, true);
    }
    // Both directions must stay under the limit: a movement of 4 by 9 pixels is a click, one of 4
    // by 12 a drag. The picked entity comes from the end point, where the button was released.
    const bool click = std::abs(SelectionRect.startX - SelectionRect.endX) < kClickPixels &&
                       std::abs(SelectionRect.startY - SelectionRect.endY) < kClickPixels;
    bool selectionChanged = true;
    if (mode == 0 && click)
        selectionChanged = SelectClicked(IsPickedUnit(picked) ? FindUnit(picked->GetId()) : nullptr, shift);
    else if (mode == 0)
        SelectDragged(shift);
    else if (IsPickedUnit(picked))
        selectionChanged = SelectSameKind(FindUnit(picked->GetId()), mode == 2);
    if (!selectionChanged)
        return;
    PlaySelectionVoice(clOrders::kSelectVoice);
    NotifySelectionChanged();
}

// Selects, adds or takes away the one unit under the cursor. Null stands for a click on nothing
// and returns true, so that the caller still tells the interface about the emptied selection.
bool clClientHandler::SelectClicked(kaRenderableUnit* unit, bool shift) {
    if (!shift)
        ClearSelection();
    if (unit && unit->IsAngel())
        return false;
    if (!unit)
        return true;
    const kaRenderableUnit* leading = GetFirstSelectedUnit();
    // Foreign units and buildings are selected alone.
    if (unit->IsStatic() || unit->GetOwner() != LocalSlot || (leading && leading->GetOwner() != LocalSlot))
        ClearSelection();
    // Shift takes away a unit that is already selected. The clear above also resets the flags, so
    // a selected building clicked with shift is no longer marked as selected here and is added
    // again.
    if (shift && unit->IsSelected()) {
        unit->SetSelected(false);
        if (const int32_t at = Selection.IndexOf(unit->GetId()); at >= 0)
            Selection.RemoveAt(static_cast<uint32_t>(at));
    } else if (!unit->IsSelected()) {
        AddToSelection(*unit);
    }
    return true;
}

// Takes the local player's mobile units whose position, projected to window pixels, falls inside
// the widened rectangle. Minimum and maximum make the direction irrelevant: a drag from x 300 to x
// 200 accepts values between 190 and 310.
void clClientHandler::SelectDragged(bool shift) {
    const float left = std::min(SelectionRect.startX, SelectionRect.endX) - kDragMargin;
    const float right = std::max(SelectionRect.startX, SelectionRect.endX) + kDragMargin;
    const float top = std::min(SelectionRect.startY, SelectionRect.endY) - kDragMargin;
    const float bottom = std::max(SelectionRect.startY, SelectionRect.endY) + kDragMargin;
    if (!shift)
        ClearSelection();
    const clPlayerInfo* local = FindPlayer(LocalSlot);
    wkIGraphicsDevice* device = Core->GetGraphicsDevice();
    wkICamera* camera = device ? device->GetCamera() : nullptr;
    if (!local || !camera)
        return;
    const wkViewport viewport{0, 0, static_cast<float>(device->GetWidth()),
                              static_cast<float>(device->GetHeight())};
    const wkMatrix projection = camera->GetProjection(), view = camera->GetView();
    for (const auto& [id, unit] : local->units) {
        const kaUnitTemplate* kind = unit->GetTemplate();
        // Units already selected are passed over because AddToSelection does not look for
        // duplicates; a drag with shift would otherwise list them twice.
        if (unit->IsStatic() || unit->IsAngel() || unit->IsSelected() || unit->IsTurret() ||
            (kind && kind->isDemon) || !unit->GetModel() || IsHiddenModel(*unit))
            continue;
        const wkPoint3 at = wkProject(unit->GetEntityPosition(), viewport, projection, view, wkMatrix{});
        if (at.x > left && at.x < right && at.y > top && at.y < bottom)
            AddToSelection(*unit);
    }
}

// A building is handled alone; for a mobile unit the local player's units with the same template
// name are added. The result tells SelectInRect whether to play the voice and notify the
// interface.
bool clClientHandler::SelectSameKind(kaRenderableUnit* clicked, bool everywhere) {
    if (!clicked || clicked->IsAngel())
        return false;
    clClientNet* net = RequestClient();
    if (clicked->IsStatic()) {
        if (net)
            net->SendUnitClickedEvent(clicked->GetId());
        // A double click empties an own building.
        if (clicked->GetInsideCount() > 0 && clicked->GetOwner() == LocalSlot) {
            RequestLeave(clicked->GetId(), -1);
            return false;
        }
        ClearSelection();
        AddToSelection(*clicked);
        return true;
    }
    const clPlayerInfo* local = FindPlayer(LocalSlot);
    wkICamera* camera = Core->GetGraphicsDevice() ? Core->GetGraphicsDevice()->GetCamera() : nullptr;
    if (!local || !clicked->GetTemplate())
        return true;
    for (const auto& [id, unit] : local->units) {
        if (!unit->GetTemplate() || unit->GetTemplate()->name != clicked->GetTemplate()->name)
            continue;
        // Unless the whole map is asked for, a unit must lie in the camera's view. Without a
        // camera that can't be decided, and no unit is taken.
        if (!everywhere && (!camera || !camera->IsPointVisible(unit->GetEntityPosition())))
            continue;
        if (IsHiddenModel(*unit) || Selection.IndexOf(id) >= 0)
            continue;
        AddToSelection(*unit);
    }
    return true;
}

// Keeps the unit's flag and the list in step and reports the unit over the network if there is a
// client. Callers make sure that the unit is not in the list yet.
void clClientHandler::AddToSelection(kaRenderableUnit& unit) {
    unit.SetSelected(true);
    Selection.PushBack(unit.GetId());
    if (clClientNet* net = RequestClient())
        net->SendUnitSelectedEvent(unit.GetId());
}

// Sets tint and blend mode afresh on each call, so nothing adds up. A kind that matches neither
// branch writes the default tint and the normal blend mode, which is how an outline is removed.
void clClientHandler::SetModelOutline(int kind, wkIEntity* model) {
    if (!model)
        return;
    // The engine draws no outline: the outline colour is added to the model's light instead.
    wkTint tint;
    int32_t mode = kBlendNormal;
    if (kind == OutlineSideColour || kind == OutlineStrong) {
        const float strength = kind == OutlineStrong ? 0.25f : 0.125f;
        const kaRenderableUnit* unit = FindUnit(model->GetId());
        const uint32_t colour = GetPlayerColour(false, unit ? unit->GetOwner() : 0);
        // Each channel is raised by its share of the colour: at strength 0.25 a channel of 0xFF
        // gives 1.25, one of 0x40 about 1.06 and one of 0 stays at 1. The model thus leans towards
        // its owner's colour without getting darker.
        tint = {1.0f + ((colour >> 16) & 0xFF) / 255.0f * strength,
                1.0f + ((colour >> 8) & 0xFF) / 255.0f * strength, 1.0f + (colour & 0xFF) / 255.0f * strength,
                1.0f};
    } else if (kind == OutlineGrey) {
        tint = {0.5f, 0.5f, 0.5f, 1.0f};
        mode = kBlendSeeThrough;
    }
    model->SetProperty(kEntityBlendMode, mode);
    model->SetColour(tint);
}

// Keeps two separate marks, the selected building and the unit under highlight. Each first undoes
// the mark on the unit it held, then stores the new id and marks that unit. The same id again
// returns early.
void clClientHandler::SetHighlightedUnit(int32_t unitId, bool selectedBuilding) {
    if (selectedBuilding) {
        if (unitId == OutlinedBuildingId)
            return;
        if (kaRenderableUnit* held = OutlinedBuildingId != kNoUnit ? FindUnit(OutlinedBuildingId) : nullptr)
            SetModelOutline(OutlineNone, held->GetModel());
        OutlinedBuildingId = unitId;
        if (kaRenderableUnit* unit = unitId != kNoUnit ? FindUnit(unitId) : nullptr)
            SetModelOutline(OutlineSideColour, unit->GetModel());
        return;
    }
    if (unitId == HighlightedUnitId)
        return;
    if (kaRenderableUnit* held = HighlightedUnitId != kNoUnit ? FindUnit(HighlightedUnitId) : nullptr;
        held && held->IsStatic())
        SetModelOutline(held->IsSelected() ? OutlineSideColour : OutlineNone, held->GetModel());
    // The id is stored for mobile units too, although just buildings are tinted here:
    // RenderUnitSight reads it each frame to draw their highlighted circle.
    HighlightedUnitId = unitId;
    if (kaRenderableUnit* unit = unitId != kNoUnit ? FindUnit(unitId) : nullptr; unit && unit->IsStatic())
        SetModelOutline(OutlineStrong, unit->GetModel());
}

// Switches the strong outline of all buildings except scrolls. Switching it off gives selected
// ones their side colour back. A repeated call with the same value does no work.
void clClientHandler::SetBuildingOutlines(bool on) {
    if (on == BuildingOutlines)
        return;
    for (const auto& [id, unit] : Units) {
        if (!unit->IsStatic() || (unit->GetTemplate() && unit->GetTemplate()->isScroll))
            continue;
        const int kind = on ? OutlineStrong : unit->IsSelected() ? OutlineSideColour : OutlineNone;
        SetModelOutline(kind, unit->GetModel());
    }
    BuildingOutlines = on;
}
