// Control groups: the selections that the number keys keep and bring back.
#include "Engine/Api/wkICamera.h"
#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIGraphicsDevice.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Client/Session/clClientHandlerOrdersSupport.h"
#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/Units/kaRenderableUnit.h"

namespace {

// Without the interface this does nothing, so the groups themselves can change while no icon is
// there to show it.
void ShowGroupIcon(int number, bool visible) {
    if (WK_UI::GameUI* ui = g_main ? g_main->GetGameUI() : nullptr)
        ui->ShowGroupIcon(number, visible);
}

// Removes the first occurrence; true when there was one.
bool RemoveFirst(kaArray<uint32_t>& ids, uint32_t id) {
    // IndexOf gives a negative number for an id that is not in the list, so the sign has to be
    // tested before the cast to unsigned.
    const int32_t at = ids.IndexOf(id);
    if (at < 0)
        return false;
    ids.RemoveAt(static_cast<uint32_t>(at));
    return true;
}

} // namespace

// Returns a position in ControlGroups, not the group's number, or -1 when no group has that
// number. Positions shift when an earlier group is removed, so callers look the group up again
// each time instead of keeping the result.
int32_t clClientHandler::FindControlGroup(int number) const {
    for (uint32_t i = 0; i < ControlGroups.GetCount(); ++i)
        if (ControlGroups[i].number == number)
            return static_cast<int32_t>(i);
    return -1;
}

// Only the leading unit's owner is tested. Unlike AddToControlGroup, this accepts a leading unit
// that is static.
void clClientHandler::CreateControlGroup(int number) {
    const kaRenderableUnit* leading = GetFirstSelectedUnit();
    if (!leading || leading->GetOwner() != LocalSlot)
        return;
    // The old group goes first so that a number stands in the list once; FindControlGroup stops at
    // its first match. The new group is appended, so its position can differ from the old one's.
    if (const int32_t old = FindControlGroup(number); old >= 0)
        ControlGroups.RemoveAt(static_cast<uint32_t>(old));
    clControlGroup group;
    group.number = number;
    group.units = Selection;
    ControlGroups.PushBack(std::move(group));
    ShowGroupIcon(number, true);
}

void clClientHandler::AddToControlGroup(int number) {
    const kaRenderableUnit* leading = GetFirstSelectedUnit();
    const int32_t at = FindControlGroup(number);
    if (!leading || leading->GetOwner() != LocalSlot || leading->IsStatic() || at < 0)
        return;
    // A reference into ControlGroups, so the additions change the stored group. AddUnique keeps a
    // unit that is already a member from being listed twice.
    kaArray<uint32_t>& units = ControlGroups[static_cast<uint32_t>(at)].units;
    for (const uint32_t id : Selection)
        units.AddUnique(id);
}

void clClientHandler::RemoveFromControlGroup(int number) {
    const int32_t at = FindControlGroup(number);
    if (Selection.IsEmpty() || at < 0)
        return;
    kaArray<uint32_t>& units = ControlGroups[static_cast<uint32_t>(at)].units;
    for (const uint32_t id : Selection) {
        RemoveFirst(units, id);
        // Tested after each id, because the group is deleted as soon as it is empty and `units`
        // then refers to a removed element; hence the return. With members 7 and 9 and selection
        // 7, 9, 12, the group goes at 9 and 12 is never looked up.
        if (units.IsEmpty()) {
            ShowGroupIcon(number, false);
            ControlGroups.RemoveAt(static_cast<uint32_t>(at));
            return;
        }
    }
}

void clClientHandler::DeleteControlGroup(int number) {
    const int32_t at = FindControlGroup(number);
    if (at < 0)
        return;
    ShowGroupIcon(number, false);
    ControlGroups.RemoveAt(static_cast<uint32_t>(at));
}

void clClientHandler::RemoveUnitFromGroups(uint32_t unitId) {
    for (uint32_t i = 0; i < ControlGroups.GetCount(); ++i) {
        clControlGroup& group = ControlGroups[i];
        RemoveFirst(group.units, unitId);
        if (group.units.IsEmpty()) {
            ShowGroupIcon(group.number, false);
            ControlGroups.RemoveAt(i);
            return;
        }
    }
}

// The index is a position in ControlGroups, not a group number. With `centre` the selection stays
// as it is and the camera goes to its leading unit, but the index must still be valid.
void clClientHandler::SelectControlGroup(int index, bool centre) {
    if (index < 0 || static_cast<uint32_t>(index) >= ControlGroups.GetCount())
        return;
    if (centre) {
        CentreOnLeadingUnit();
        return;
    }
    ClearSelection();
    clControlGroup& group = ControlGroups[static_cast<uint32_t>(index)];
    Selection = group.units;
    bool marked = false;
    // The counter advances only when an id stays. After RemoveAt the next id moves into the same
    // place: with 4, 5, 6 and 5 removed at position 1, the next pass reads 6 at position 1.
    for (uint32_t i = 0; i < Selection.GetCount();) {
        kaRenderableUnit* unit = FindUnit(Selection[i]);
        if (!unit) {
            ++i; // an id whose unit is unknown is kept
        } else if (unit->GetOwner() != LocalSlot) {
            // The group's entry has to go first, since Selection[i] names the unit; after the next
            // line that place holds another id or none.
            RemoveFirst(group.units, Selection[i]);
            Selection.RemoveAt(i);
        } else if (unit->GetContainerId() != kaBaseUnit::kNoId) {
            // A unit inside a container leaves the selection only. It stays in the group and can
            // be selected again once it is out.
            Selection.RemoveAt(i);
        } else {
            unit->SetSelected(true);
            marked = true;
            ++i;
        }
    }
    // A group that went into a building brings back the building that holds its first unit.
    if (!marked && !group.units.IsEmpty())
        if (const kaRenderableUnit* first = FindUnit(group.units[0]))
            if (kaRenderableUnit* container = first->GetContainerId() != kaBaseUnit::kNoId
                                                  ? FindUnit(first->GetContainerId())
                                                  : nullptr) {
                // Only the selection gets the container. The group keeps its own units, so the
                // next call tests them afresh.
                Selection.PushBack(container->GetId());
                container->SetSelected(true);
            }
    NotifySelectionChanged();
    if (!Selection.IsEmpty() && FindUnit(Selection[0]))
        PlayUnitVoice(Selection[0], clOrders::kSelectVoice);
}

void clClientHandler::CentreOnLeadingUnit() {
    const kaRenderableUnit* leading = GetFirstSelectedUnit();
    wkICamera* camera = Core->GetGraphicsDevice() ? Core->GetGraphicsDevice()->GetCamera() : nullptr;
    if (!leading || !camera)
        return;
    // Following ends before the camera is moved. kNoUnit would not do as the argument: with units
    // selected, SetCameraFollowUnit takes it as a request to follow the first of them.
    if (FollowUnitId != kNoUnit)
        SetCameraFollowUnit(kStopFollowing);
    const wkPoint3 at = leading->GetEntityPosition();
    camera->LookAt(at.x, at.z);
}
