/*
 * Answers interface events on the in-game screen: the tooltip window, camera focus, control
 * groups, the units inside the shown building and the spirit bars of their slots. A reaction gets
 * the firing window and a message, and finds the session, the interface or a unit through shared
 * helpers. Slot windows lead to units through the in-game window's inventory slots, where a
 * contentId of 0 means empty. Selection changes are passed on to GameUI, which keeps the shown and
 * picked ids.
 */
#include "Game/Client/UI/Core/HudReactions.h"

#include "Engine/Api/UI/IWindow.h"
#include "Engine/Api/wkICamera.h"
#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIGraphicsDevice.h"
#include "Engine/Api/wkIReactionRegistry.h"
#include "Engine/Api/wkIWindowManager.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/UI/Core/ReactionContext.h"
#include "Game/Client/UI/Hud/MainIngameWnd.h"
#include "Game/Client/Units/kaRenderableUnit.h"
#include "Game/Common/Util/kaFloatToInt.h"

namespace WK_UI {

using namespace Reactions;

namespace {

// The spirit that fills an inside slot's bar: from 60 up for the good side and the town, from 40 down
// for the evil side, over a span of 40.
constexpr float kGoodSpiritFloor = 60.0f;
constexpr float kEvilSpiritCeiling = 40.0f;
constexpr float kSpiritSpan = 40.0f;
// At or below this share the bar turns red; an empty one still shows a sliver.
constexpr float kLowSpirit = 0.125f;
constexpr float kEmptySliver = 0.03f;
// Bar values are thousandths, so a share of 0.5 becomes 500.
constexpr float kFullBar = 1000.0f;
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kWhite = 0xFFFFFFFF;

// The window's user value is compared with the group's number, but the session is given the index
// in the list, which may differ. Without a match nothing is selected and the result is still 1.
int SelectGroup(const IWindow& window, bool centre) {
    clClientHandler* session = Session();
    if (!session)
        return 1;
    const auto& groups = session->GetGroups();
    for (uint32_t i = 0; i < groups.GetCount(); ++i)
        if (groups[i].number == window.GetUserValue()) {
            session->SelectControlGroup(static_cast<int>(i), centre);
            break;
        }
    return 1;
}

// The inside slot that holds the window id; null when none does.
const MainIngameWnd::InventorySlot* InventorySlotOfWindow(int32_t windowId) {
    const int32_t slot = InventorySlotOf(windowId);
    return slot < 0 ? nullptr : &InGameWindow()->GetInventorySlots()[static_cast<uint32_t>(slot)];
}

} // namespace

int clRegisterToolTip::Execute(IWindow&, Message& message) {
    if (wkIWindowManager* windows = g_core->GetWindowManager())
        windows->SetTooltipWindow(message.GetWindow());
    return 1;
}

int clUnitFocusCamera::Execute(IWindow&, Message&) {
    const kaRenderableUnit* shown = ShownUnit();
    wkIGraphicsDevice* device = g_core->GetGraphicsDevice();
    wkICamera* camera = device ? device->GetCamera() : nullptr;
    if (!shown)
        return 1;
    UISound();
    if (camera) {
        const wkPoint3 at = shown->GetEntityPosition();
        camera->LookAt(at.x, at.z);
    }
    return 1;
}

int clGroupIconClick::Execute(IWindow& window, Message&) {
    return SelectGroup(window, false);
}

int clGroupIconDblClick::Execute(IWindow& window, Message&) {
    return SelectGroup(window, true);
}

int clSelectUnitInside::Execute(IWindow& window, Message& message) {
    wkIReactionRegistry& registry = Registry();
    registry.Execute("SelectedInsidedControls", &window, message);
    IWindow& slotWindow = MessageOrFiringWindow(window, message);
    slotWindow.AttachReaction(kEventRefresh, registry.Find("KeepClickIcon"));
    GameUI* ui = Interface();
    if (!ui)
        return 1;
    const MainIngameWnd::InventorySlot* slot = InventorySlotOfWindow(slotWindow.GetId());
    // An empty or unknown slot becomes -1, which drops the current pick.
    ui->SelectInsideUnit(slot && slot->contentId != 0 ? static_cast<int32_t>(slot->contentId) : -1);
    return 1;
}

// Rewrites the message into the game event that a selection would bring and passes it to
// HandleMessage, so a refresh takes the same path as a new selection.
int clRefreshSelectedUnitInfo::Execute(IWindow&, Message& message) {
    clClientHandler* session = Session();
    GameUI* ui = Interface();
    if (!session || !ui)
        return 1;
    const kaRenderableUnit* leader =
        session->GetSelectedIds().GetCount() != 0 ? session->GetFirstSelectedUnit() : nullptr;
    if (leader) {
        message.type = kGameUnitSelected;
        message.param4 = static_cast<int32_t>(leader->GetId());
    } else {
        message.type = kGameSelectionCleared;
    }
    ui->HandleMessage(message);
    return 1;
}

// The bar sits two levels below its slot window, hence the grandparent. Without a unit in the slot
// the result is 0 and the colour is untouched.
int clInsideUnitsSpirit::Execute(IWindow& window, Message&) {
    const IWindow* parent = window.GetParent();
    const IWindow* grandparent = parent ? parent->GetParent() : nullptr;
    const MainIngameWnd::InventorySlot* slot =
        grandparent ? InventorySlotOfWindow(grandparent->GetId()) : nullptr;
    const kaRenderableUnit* unit =
        slot && slot->contentId != 0 ? FindUnit(static_cast<int32_t>(slot->contentId)) : nullptr;
    if (!unit)
        return 0;
    const float spirit = unit->GetSpirit();
    // Spirit 80 on the good side gives (80 - 60) / 40 = 0.5, and 20 on the evil side gives (40 -
    // 20) / 40 = 0.5.
    float share = unit->GetSide() == SideEvil ? (kEvilSpiritCeiling - spirit) / kSpiritSpan
                                              : (spirit - kGoodSpiritFloor) / kSpiritSpan;
    // The limit itself is red: good spirit 65 gives 0.125. At exactly 60 the share is 0 and is
    // raised to 0.03, so a thin bar remains.
    if (share <= kLowSpirit) {
        window.SetColor(kRed);
        if (share == 0.0f)
            share = kEmptySliver;
    } else {
        window.SetColor(kWhite);
    }
    return kaFloatToInt<int32_t>(share * kFullBar);
}

int clHighlightTypeSelection::Execute(IWindow& window, Message& message) {
    return MessageOrFiringWindow(window, message).SetButtonState(kButtonHeld) & 0xFF;
}

int clRestoreDefaultIcon::Execute(IWindow& window, Message& message) {
    MessageOrFiringWindow(window, message).RestoreDefaultIcon();
    return 1;
}

} // namespace WK_UI
