// GameUI's game events and its answer to a lost connection.
#include "Engine/Api/UI/IProgressBar.h"
#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIReactionRegistry.h"
#include "Game/Client/App/LoadingScreen.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/Net/clClientNet.h"
#include "Game/Client/Net/clConnectionManager.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/UI/Dialogs/wkMessageBox.h"
#include "Game/Client/UI/Hud/FindUnitWnd.h"
#include "Game/Client/UI/Hud/MainIngameWnd.h"
#include "Game/Client/UI/Hud/UnitUpgradeMonitor.h"
#include "Game/Client/UI/Menu/Lobby.h"
#include "Game/Client/UI/Menu/Options.h"
#include "Game/Client/Units/kaRenderableUnit.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Platform/Sleep.h"
#include "Stockpile/CfgVar.h"

#include <boost/format.hpp>

namespace WK_UI {

namespace {

// The cooldown message's third parameter.
constexpr uint32_t kProgressMask = 0xFFFF;
// Progress travels in thousandths: 1000 becomes 1.0 and 250 becomes 0.25.
constexpr uint32_t kProgressScale = 1000;
constexpr uint32_t kSlotShift = 16;
// Bits 24 to 31 hold the number shown on the bar; the shift alone isolates it in a 32-bit value.
constexpr uint32_t kValueShift = 24;
constexpr uint32_t kByteMask = 0xFF;

// The skip-menu mode waits this long on the loading screen before a lost connection ends the program.
constexpr uint32_t kExitNoticeMs = 1000;
// The one action list of the box that tells of a connection lost in the lobby; the layout registers it.
constexpr const char* kLobbyLostActions = "LobbyCancel;Lan2JoinFromCode";

clClientHandler* Session() {
    return g_main ? g_main->GetClientHandler() : nullptr;
}

kaRenderableUnit* FindUnit(int32_t id) {
    clClientHandler* session = Session();
    return session && id >= 0 ? session->FindUnit(static_cast<uint32_t>(id)) : nullptr;
}

bool IsSelectionOwn() {
    clClientHandler* session = Session();
    return session && session->IsSelectionOwn();
}

bool SkipsMainMenu() {
    const auto* skip = Cfg::FindVar<bool>("cl_skip_main_menu");
    return skip && skip->Value();
}

} // namespace

int32_t GameUI::ShownUnitId() const {
    return mainWindow ? mainWindow->shownUnitId : -1;
}

// A picked inside unit takes the place of the building around it: with unit 7 picked inside
// building 3, a message about 3 does not match.
bool GameUI::ConcernsSelectedUnit(int32_t unitId) const {
    return selectedInsideUnitId >= 0 ? unitId == selectedInsideUnitId : unitId == ShownUnitId();
}

// Returns 1 for a message type it knows, even if the handler finds nothing to do, and 0 for
// others. The handlers use mainWindow without a test of their own because it is checked here
// first.
int GameUI::HandleMessage(Message message) {
    // Game events concern the in-game window; before the first map none is handled.
    if (!mainWindow)
        return 0;
    switch (message.type) {
    // The reaction fires while shownUnitId still holds the old unit; the id is cleared afterwards.
    case kGameSelectionCleared:
        Fire("NothingSelected", message);
        mainWindow->shownUnitId = -1;
        return 1;
    case kGameUnitSelected:
        HandleUnitSelected(message);
        return 1;
    // param4 is a flag here and not an id: nonzero stands for a static unit, matching the IsStatic
    // value that HandleUnitChanged passes.
    case kGameUnitRemoved:
        if (findUnitWnd->IsShown())
            findUnitWnd->OnUnitsChanged(message.param4 != 0);
        return 1;
    case kGameBuildingUpgradeQueued:
        HandleBuildingUpgradeQueued(message);
        return 1;
    case kGameUnitChanged:
        HandleUnitChanged(message);
        return 1;
    case kGameAbilityCooldown:
        HandleAbilityCooldown(message);
        return 1;
    // param3 is the unit and param4 its container. The search for an existing slot keeps a
    // repeated message from adding the unit twice.
    case kGameUnitEntered:
        if (message.param4 >= 0 && message.param4 == ShownUnitId() &&
            mainWindow->FindInventorySlot(static_cast<uint32_t>(message.param3)) == 0)
            mainWindow->AddInventoryUnit(static_cast<uint32_t>(message.param3));
        return 1;
    case kGameUnitLeft:
        if (message.param4 >= 0 && message.param4 == ShownUnitId()) {
            // The pick is dropped before the inventory is refilled, since SelectInsideUnit looks
            // up the old unit's slot to reset it.
            if (message.param3 == selectedInsideUnitId)
                SelectInsideUnit(-1);
            mainWindow->FillInventory(FindUnit(message.param4), -1);
        }
        return 1;
    case kGameProductionDelayed:
        HandleProductionDelayed(message);
        return 1;
    case kGameInsideUnitUpgradeQueued:
        HandleInsideUnitUpgradeQueued(message);
        return 1;
    case kGameProductionQueued:
        HandleProductionQueued(message);
        return 1;
    case kGameProductionStarted:
        if (IsSelectionOwn() && ConcernsSelectedUnit(message.param4)) {
            mainWindow->GetUpgradeMonitor()->ShowIfQueued();
            Fire("BuildingActionsIcons", message);
        }
        return 1;
    case kGameProductionFinished:
        HandleProductionFinished(message);
        return 1;
    default:
        return 0;
    }
}

// An id that finds no unit is handled like a cleared selection. Otherwise the former pick is
// dropped first, while the window still shows the previous unit and its slots can be searched;
// then the new id is stored, the matching reaction fires, and the window and inventory are filled.
void GameUI::HandleUnitSelected(const Message& message) {
    kaRenderableUnit* unit = FindUnit(message.param4);
    if (!unit) {
        Fire("NothingSelected", message);
        mainWindow->shownUnitId = -1;
        return;
    }
    SelectInsideUnit(-1);
    SetDisplayedUnit(unit);
    const kaUnitTemplate* unitTemplate = unit->GetTemplate();
    // IsStatic is tested first, so a static unit counts as a building even if its template is
    // marked isDemon.
    if (unit->IsStatic())
        Fire("BuildingSelected", message);
    else if (unitTemplate && unitTemplate->isDemon)
        Fire("NoStatsUnitSelected", message);
    else
        Fire("UnitSelected", message);
    mainWindow->SetShownUnit(unit);
    mainWindow->FillInventory(unit, -1);
    UpdateAcquireCostTooltip(unit);
}

void GameUI::HandleUnitChanged(const Message& message) {
    // A change to the shown unit runs the full selection again, which also drops a picked inside
    // unit.
    if (message.param4 == ShownUnitId()) {
        HandleUnitSelected(message);
    } else {
        // The unit upgraded inside the shown building heads its queue.
        const kaArray<UnitUpgradeMonitor::Entry>& queue = mainWindow->GetUpgradeMonitor()->GetQueue();
        if (!queue.IsEmpty() && queue[0].id >= 0 && queue[0].id == message.param4) {
            Fire("SelectInside", message);
            mainWindow->FillInventory(FindUnit(ShownUnitId()), -1);
        }
    }
    // Runs after both branches. A unit that can no longer be found is skipped, as its kind could
    // not be told.
    if (const kaRenderableUnit* unit = FindUnit(message.param4); unit && findUnitWnd->IsShown())
        findUnitWnd->OnUnitsChanged(unit->IsStatic());
}

// The message gives the template in param3 and the building in param4; the monitor keys its entries
// by the unit being upgraded.
void GameUI::HandleBuildingUpgradeQueued(const Message& message) {
    if (!IsSelectionOwn() || message.param4 != ShownUnitId())
        return;
    UnitUpgradeMonitor& monitor = *mainWindow->GetUpgradeMonitor();
    monitor.AddEntry(message.param4, static_cast<uint32_t>(message.param3));
    monitor.ShowIfQueued();
    Fire("BuildingActionsIcons", message);
}

void GameUI::HandleProductionQueued(const Message& message) {
    if (!IsSelectionOwn() || !ConcernsSelectedUnit(message.param4))
        return;
    const kaRenderableUnit* unit = FindUnit(message.param4);
    if (!unit || message.param3 < 0 ||
        static_cast<uint32_t>(message.param3) >= unit->productionQueue.GetCount())
        return;
    const UnitQueueEntry& entry = unit->productionQueue[static_cast<uint32_t>(message.param3)];
    mainWindow->GetUpgradeMonitor()->AddEntry(static_cast<int32_t>(entry.id), entry.typeId);
}

void GameUI::HandleAbilityCooldown(const Message& message) {
    if (message.param4 != ShownUnitId())
        return;
    // Example: 0x030201F4 holds value 3, slot 2 and 0x01F4 = 500, so the bar of slot 2 goes to 0.5
    // and reads "3".
    const auto packed = static_cast<uint32_t>(message.param3);
    IWindow* slot = GetSlotWindow((packed >> kSlotShift) & kByteMask);
    auto* bar = slot ? dynamic_cast<IProgressBar*>(slot->FindChild("CoolDown")) : nullptr;
    if (!bar)
        return;
    bar->SetProgress(static_cast<float>(packed & kProgressMask) / kProgressScale);
    const uint32_t value = packed >> kValueShift;
    // At full progress a value above 1 keeps the bar visible and makes it focusable, while 0 or 1
    // hides it.
    if (bar->GetPosition() == bar->GetRange()) {
        if (value > 1)
            bar->SetKeyFocusable(true);
        else
            bar->SetProperty(kPropertyVisible, 0);
    } else {
        bar->SetKeyFocusable(false);
    }
    bar->SetText(value > 1 ? (boost::format("%1%") % value).str() : std::string());
}

// Two cases matter: a unit inside the shown building, whose production slot gets the delay
// reaction, and the shown unit itself, whose inventory is refilled.
void GameUI::HandleProductionDelayed(const Message& message) {
    kaRenderableUnit* unit = FindUnit(message.param4);
    if (!unit)
        return;
    const int32_t shown = ShownUnitId();
    // Without the test for shown >= 0, -1 would be cast to 4294967295 and compared as a container
    // id.
    if (shown >= 0 && unit->GetContainerId() == static_cast<uint32_t>(shown)) {
        const int32_t slot = message.param3;
        IWindow* window = mainWindow->GetWindow();
        if (slot == -1 || slot < 0 || static_cast<uint32_t>(slot) >= productionSlotIds.GetCount() || !window)
            return;
        if (IWindow* slotWindow = window->GetChildById(productionSlotIds[static_cast<uint32_t>(slot)]))
            slotWindow->SetConditionReaction(g_core->GetReactionRegistry()->Find("ItemProduceDelayed"));
    } else if (message.param4 == shown) {
        mainWindow->FillInventory(unit, -1);
    }
}

// As for a building, param3 is the template and param4 the unit.
void GameUI::HandleInsideUnitUpgradeQueued(const Message& message) {
    if (!IsSelectionOwn() || selectedInsideUnitId < 0 || message.param4 != selectedInsideUnitId)
        return;
    mainWindow->GetUpgradeMonitor()->AddEntry(message.param4, static_cast<uint32_t>(message.param3));
    const uint32_t slot = mainWindow->FindInventorySlot(static_cast<uint32_t>(message.param4));
    IWindow* window = mainWindow->GetWindow();
    IWindow* slotWindow = slot != 0 && window ? window->GetChildById(static_cast<int32_t>(slot)) : nullptr;
    if (!slotWindow)
        return;
    // The slot is disabled and the pick then dropped, which asks for the icons of the shown
    // building again in place of the unit's.
    slotWindow->SetProperty(kPropertyEnabled, 0);
    SelectInsideUnit(-1);
}

void GameUI::HandleProductionFinished(const Message& message) {
    if (message.param4 == ShownUnitId()) {
        Fire("BuildingSelected", message);
        mainWindow->SetShownUnit(FindUnit(message.param4));
        // param3 is minus the entry's key, negated without overflow.
        const auto key = static_cast<int32_t>(0u - static_cast<uint32_t>(message.param3));
        // A param3 of -42 removes the entry with key 42.
        mainWindow->GetUpgradeMonitor()->RemoveEntry(key);
        return;
    }
    // Here a unit other than the shown one finished; its id goes along as the second argument,
    // where the other calls pass -1.
    mainWindow->FillInventory(FindUnit(ShownUnitId()), message.param4);
}

// False is returned in one case, when the program is to end: the main menu is skipped and the
// loading screen is active. Other paths return true, after a message box, a switch to the menu or
// nothing at all.
bool GameUI::HandleConnectionState() {
    clConnectionManager* connections = g_main ? g_main->GetConnectionManager() : nullptr;
    clClientNet* net = connections ? connections->GetNetworkClient() : nullptr;
    // The unsigned cast makes a negative code larger than LastKnown, so it leaves at the first
    // test just as an unknown one does.
    const auto reason = static_cast<uint32_t>(net ? net->GetDisconnectReason() : clDisconnectReason::None);
    if (reason > static_cast<uint32_t>(clDisconnectReason::LastKnown) ||
        reason == static_cast<uint32_t>(clDisconnectReason::GameOver))
        return true;
    std::string text;
    if (net)
        net->GetDisconnectMessage(g_main->GetMessages(), text);

    // Whatever no branch here returns from goes on to the box below, for instance a skipped menu
    // without an active loading screen.
    if (SkipsMainMenu()) {
        if (loadingScreen->IsActive()) {
            loadingScreen->SetStatusText(text + " Exiting...");
            Platform::Sleep(kExitNoticeMs);
            return false;
        }
    } else if (const Lobby* lobby = mainMenu ? mainMenu->GetLobby() : nullptr;
               lobby && lobby->IsShown() && !messageBox->IsBusy()) {
        // The box's OK leaves the lobby for the menu.
        ShowMessageBox(text, kLobbyLostActions, "");
        return true;
    } else if (loadingScreen->IsActive()) {
        g_main->ShowMainMenu();
        return true;
    }

    if (messageBox->IsBusy())
        return true;
    // A replay offers two actions, to repeat or to return; a live game offers the return alone.
    if (net && net->IsReplayMode())
        ShowMessageBox(text, "RepeatReplay", "Return2MainMenu");
    else
        ShowMessageBox(text + " Quitting to the menu", "Return2MainMenu", "");
    return true;
}

} // namespace WK_UI
