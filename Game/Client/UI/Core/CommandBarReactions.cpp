// The order and building buttons of the command bar.
#include "Game/Client/UI/Core/CommandBarReactions.h"

#include "Engine/Api/UI/ICheckBox.h"
#include "Engine/Api/UI/IWindow.h"
#include "Engine/Api/wkIReactionRegistry.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/Net/clClientNet.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Client/Session/clPlayerInfo.h"
#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/UI/Core/MapClickTargets.h"
#include "Game/Client/UI/Core/ReactionContext.h"
#include "Game/Client/UI/Hud/MainIngameWnd.h"
#include "Game/Client/Units/kaRenderableUnit.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Units/wkIBaseUnit.h"
#include "Stockpile/CfgVar.h"

#include <algorithm>

namespace WK_UI {

using namespace Reactions;

namespace {

// The fixed windows of the head-up display's layout.
constexpr int32_t kInsideUnitsPanel = 3;
constexpr int32_t kAutoAbilitiesToggle = 109;
constexpr int32_t kAggressiveToggle = 111;
// The event that a secondary click gives a button: the cheats take away and a scroll's hint repeats.
constexpr int32_t kSecondaryClick = kEventSecondaryClick;
// The inside unit of "UnitLeaveAll": every one.
constexpr int32_t kEveryone = -1;
// The queue entry of "DoCancel": the current one.
constexpr int32_t kCurrentEntry = -1;

// The values go to the server as the kind of resource, so they are part of the message.
enum CheatKind : uint32_t { kCheatMoney = 0, kCheatFood = 1, kCheatSpirit = 2, kCheatCap = 3 };

// Sets what the next click on the map does. Null takes a waiting target away, as clResetRally
// does.
void Arm(clMain::MapClickTarget target) {
    if (g_main)
        g_main->SetMapClickTarget(target);
}

// The position of the id in the list, or -1.
int32_t IndexOf(const kaArray<int32_t>& ids, int32_t id) {
    for (uint32_t i = 0; i < ids.GetCount(); ++i)
        if (ids[i] == id)
            return static_cast<int32_t>(i);
    return -1;
}

// The same search for the fixed-size slot lists, such as the scroll slots of the head-up display.
template <size_t N>
int32_t IndexOf(const std::array<int32_t, N>& ids, int32_t id) {
    const auto found = std::find(ids.begin(), ids.end(), id);
    return found == ids.end() ? -1 : static_cast<int32_t>(found - ids.begin());
}

// Without a network object the answer is false, and the toggles then go on to make their request.
bool IsReplay() {
    const clClientNet* net = Network();
    return net && net->IsReplayMode();
}

// A replay takes no orders: the click on the toggle is undone.
void UndoToggle(int32_t checkBoxId) {
    // The cast gives null both for a missing window and for one that is not a check box, so either
    // is left alone.
    if (auto* toggle = dynamic_cast<ICheckBox*>(FindWindow(checkBoxId)))
        toggle->SetChecked(!toggle->IsChecked());
}

// Sets a given state, to show what the unit has, where UndoToggle flips whatever is there.
void SetToggle(int32_t checkBoxId, bool checked) {
    if (auto* toggle = dynamic_cast<ICheckBox*>(FindWindow(checkBoxId)))
        toggle->SetChecked(checked);
}

void HideWindow(int32_t id) {
    if (IWindow* found = FindWindow(id))
        found->SetProperty(kPropertyVisible, 0);
}

// Sends one cheat request, with 0 for a secondary click and 1 for any other. Nothing is sent when
// the variable is missing or off or there is no network object, yet the result is 1 all the same.
int Cheat(CheatKind kind, const Message& message) {
    // The variable is looked up once, at the first cheat click; its value is read anew on each
    // click.
    static Cfg::Var<bool>* const enabled = Cfg::FindVar<bool>("g_cheats_enabled");
    clClientNet* net = Network();
    if (enabled && enabled->Value() && net)
        net->SendCheatResources(kind, message.type == kSecondaryClick ? 0 : 1);
    return 1;
}

// Runs another reaction by its registered name with the same window and message, so that one
// reaction can be put together from several.
int ExecuteAlso(const std::string& name, IWindow& window, const Message& message) {
    return Registry().Execute(name, &window, message);
}

} // namespace

int clCheatMoney::Execute(IWindow&, Message& message) {
    return Cheat(kCheatMoney, message);
}

int clCheatFood::Execute(IWindow&, Message& message) {
    return Cheat(kCheatFood, message);
}

int clCheatSpirit::Execute(IWindow&, Message& message) {
    return Cheat(kCheatSpirit, message);
}

int clCheatCap::Execute(IWindow&, Message& message) {
    return Cheat(kCheatCap, message);
}

// Fills the command bar for the unit whose id is in param4. Turrets run only their own reaction;
// other vehicles run the vehicle one and then the regular one; all other units run the automatic
// ability one and then the regular one.
int clUnitActionsIcons::Execute(IWindow& window, Message& message) {
    clClientHandler* session = Session();
    const kaRenderableUnit* unit = FindUnit(message.param4);
    // Only the local player's own units get order buttons.
    if (!unit || unit->GetOwner() != session->GetLocalSlot())
        return 1;
    const bool turret = unit->IsVehicle() && unit->IsTurret();
    if (turret)
        ExecuteAlso("TurretActionsIcons", window, message);
    else if (unit->IsVehicle())
        ExecuteAlso("VehicleActionsIcons", window, message);
    else
        ExecuteAlso("AutoAbilityUse", window, message);
    int result = 1;
    // The result comes from the regular icons; those of the reactions above are dropped, and a
    // turret keeps the 1.
    if (!turret)
        result = ExecuteAlso("RegularUnitActionsIcons", window, message);
    SetToggle(kAggressiveToggle, unit->IsAggressive());
    return result;
}

// Like the other orders that need a place or a target, this sends nothing yet: it arms the map
// click, and the order waits for that click.
int clUnitMove::Execute(IWindow&, Message&) {
    UISound();
    Arm(OnMapClickMove);
    return 0;
}

int clUnitAttack::Execute(IWindow&, Message&) {
    UISound();
    Arm(OnMapClickAttack);
    return 0;
}

int clUnitPatrol::Execute(IWindow&, Message&) {
    UISound();
    Arm(OnMapClickPatrol);
    return 0;
}

int clUnitFollow::Execute(IWindow&, Message&) {
    Arm(OnMapClickFollow);
    return 0;
}

int clSetRally::Execute(IWindow&, Message&) {
    Arm(OnMapClickSetRally);
    return 0;
}

// Stopping needs no target, so the request goes out at once.
int clUnitStop::Execute(IWindow&, Message&) {
    UISound();
    if (clClientHandler* session = Session())
        session->RequestStop();
    return 0;
}

int clResetRally::Execute(IWindow&, Message&) {
    // No unit id and no point together stand for having no rally target.
    if (clClientHandler* session = Session())
        session->RequestRally(kaBaseUnit::kNoId, NetPoint::None());
    // Also drops a map click that is still waiting, such as the one clSetRally armed.
    Arm(nullptr);
    return 0;
}

int clUseScroll::Execute(IWindow&, Message& message) {
    const MainIngameWnd* hud = InGameWindow();
    GameUI* ui = Interface();
    clClientHandler* session = Session();
    if (!message.GetWindow() || !hud || !ui || !session)
        return 0;
    // The button's place among the scroll slots is the item slot; a window that is not one of them
    // does nothing.
    const int32_t slot = IndexOf(hud->GetScrollSlotIds(), message.GetWindow()->GetId());
    if (slot < 0)
        return 0;
    if (message.type == kSecondaryClick) {
        // The hint that announced the scroll, once more.
        const clPlayerInfo* local = session->FindPlayer(session->GetLocalSlot());
        // 0 marks a slot without an announced message, so there is no hint to repeat.
        if (local && local->itemSlotMessages[static_cast<uint32_t>(slot)] != 0)
            session->ShowMessage(local->itemSlotMessages[static_cast<uint32_t>(slot)], true,
                                 NetPoint::None());
        return 0;
    }
    // The slot is stored before the click is armed, because the map click carries only a place and
    // not which scroll was chosen.
    ui->pendingItemSlot = slot;
    Arm(OnMapClickUseScroll);
    return 0;
}

// Uses the ability of the pressed button, or the one already pending when the window has id 0.
// Abilities that need a target arm the map click; for others the call to the session is enough.
int clUnitSpecialAbility::Execute(IWindow& window, Message&) {
    GameUI* ui = Interface();
    clClientHandler* session = Session();
    if (!ui || !session)
        return 0;
    if (window.GetId() != 0) {
        // A window outside the list falls back to slot 0: the third entry of abilitySlotIds gives
        // 2, an unknown id gives 0.
        ui->pendingAbilitySlot = 0;
        if (const int32_t index = IndexOf(ui->abilitySlotIds, window.GetId()); index >= 0)
            ui->pendingAbilitySlot = index;
    }
    // Reached with -1 only through a window of id 0, when no ability is pending.
    if (ui->pendingAbilitySlot == -1)
        return 0;
    constexpr int kWaitsForTarget = 1;
    if (session->UseSpecialAbility(static_cast<unsigned>(ui->pendingAbilitySlot)) == kWaitsForTarget)
        Arm(OnMapClickAbility);
    return 1;
}

// Finds the reaction that shows the abilities of a unit type by building its name from the
// template's. It first runs "Swear" for the evil side or "Pray" for others, and it leaves vehicles
// out.
int clUnitSpecialAbilities::Execute(IWindow& window, Message& message) {
    kaRenderableUnit* unit = FindUnit(message.param4);
    const kaUnitTemplate* type = unit ? unit->GetTemplate() : nullptr;
    if (!unit || !type || unit->IsVehicle())
        return 0;
    wkIReactionRegistry& registry = Registry();
    IEventReaction* icons = nullptr;
    if (unit->GetSide() == SideEvil) {
        // For a type named "Archer" this looks for "BadArcherAbilities".
        icons = registry.Find("Bad" + type->name + "Abilities");
        ExecuteAlso("Swear", window, message);
    } else {
        ExecuteAlso("Pray", window, message);
    }
    // Used for units that are not evil, and for evil types without a "Bad" reaction of their own:
    // "ArcherAbilities" in the same example.
    if (!icons)
        icons = registry.Find(type->name + "Abilities");
    if (IWindow* toggle = FindWindow(kAutoAbilitiesToggle))
        toggle->SetUserValue(unit->HasAutoAbilities() ? 1 : 0);
    // Refreshed before the icons reaction runs, so that it works on current slots.
    unit->RefreshAbilitySlots();
    return icons ? icons->Execute(window, message) : 0;
}

// A window that is no inventory slot gives a negative slot and sends nothing.
int clUnitUseItem::Execute(IWindow& window, Message&) {
    clClientHandler* session = Session();
    const int32_t slot = InventorySlotOf(window.GetId());
    if (session && slot >= 0)
        session->RequestUseItem(static_cast<uint32_t>(slot));
    return 1;
}

int clUnitLeave::Execute(IWindow&, Message&) {
    const GameUI* ui = Interface();
    // A negative shown id means that no unit is shown. The inside unit picked in the interface is
    // the one to leave; a value of -1 there asks the same as kEveryone.
    if (clClientHandler* session = Session(); session && ui && ShownUnitId() >= 0)
        session->RequestLeave(static_cast<uint32_t>(ShownUnitId()), ui->selectedInsideUnitId);
    // The panel closes whether or not a request went out.
    HideWindow(kInsideUnitsPanel);
    return 1;
}

int clUnitLeaveAll::Execute(IWindow&, Message&) {
    if (clClientHandler* session = Session(); session && ShownUnitId() >= 0)
        session->RequestLeave(static_cast<uint32_t>(ShownUnitId()), kEveryone);
    HideWindow(kInsideUnitsPanel);
    return 1;
}

// Lets out the unit behind an inventory button directly, without the selection that clUnitLeave
// relies on. The panel stays open, so several can be sent out in a row.
int clLeaveQuickly::Execute(IWindow& window, Message&) {
    clClientHandler* session = Session();
    const int32_t slot = InventorySlotOf(window.GetId());
    if (!session || slot < 0 || ShownUnitId() < 0)
        return 1;
    // Here the slot's content is a unit id, and 0 means that the slot is empty.
    const uint32_t inside = InGameWindow()->GetInventorySlots()[static_cast<uint32_t>(slot)].contentId;
    if (inside != 0)
        session->RequestLeave(static_cast<uint32_t>(ShownUnitId()), static_cast<int32_t>(inside));
    return 1;
}

int clUnitAutoAbilities::Execute(IWindow&, Message&) {
    UISound();
    // The click has already changed the check box, so in a replay it is flipped back; otherwise
    // the session is asked to toggle.
    if (IsReplay())
        UndoToggle(kAutoAbilitiesToggle);
    else if (clClientHandler* session = Session())
        session->RequestToggleAutoAbilities();
    return 1;
}

int clUnitAggressive::Execute(IWindow&, Message&) {
    if (IsReplay())
        UndoToggle(kAggressiveToggle);
    else if (clClientHandler* session = Session())
        session->RequestToggleAggressive();
    return 1;
}

int clBuildingUpgrade::Execute(IWindow& window, Message&) {
    UISound();
    const GameUI* ui = Interface();
    if (!ui || !Session())
        return 0;
    uint32_t upgrade = 0;
    // Only indices above 0 are taken. A button whose slot has 0, or that has no slot, leaves the
    // request at upgrade 0.
    for (const GameUI::ActionSlot& slot : ui->actionSlots)
        if (slot.windowId == window.GetId() && slot.upgradeIndex > 0)
            upgrade = static_cast<uint32_t>(slot.upgradeIndex);
    Session()->RequestUpgrade(upgrade);
    return 0;
}

// Serves both training and buying: the button's place in productionSlotIds is the entry to
// produce, and the unit picked inside the building decides which request is sent.
int clBuildingProduce::Execute(IWindow& window, Message&) {
    const GameUI* ui = Interface();
    clClientHandler* session = Session();
    clClientNet* net = Network();
    if (!ui || !session || !net || session->GetSelectedIds().GetCount() == 0)
        return 0;
    const int32_t index = window.GetId() == 0 ? -1 : IndexOf(ui->productionSlotIds, window.GetId());
    const uint32_t listIndex = static_cast<uint32_t>(index);
    // With -1 nobody inside is picked, so the first selected building trains a unit. An id of 0 or
    // more buys the item for that inside unit, and other negative values send nothing.
    if (ui->selectedInsideUnitId == -1)
        net->SendTrainUnitRequest(session->GetSelectedIds()[0], listIndex);
    else if (ui->selectedInsideUnitId >= 0)
        net->SendBuyItemRequest(static_cast<uint32_t>(ui->selectedInsideUnitId), listIndex);
    return 0;
}

// Cancels what is under way, while clCancelUpgradeOrProduce picks an entry of the queue.
int clUnitCancelAction::Execute(IWindow&, Message&) {
    UISound();
    if (clClientHandler* session = Session())
        session->RequestCancel(kCurrentEntry);
    return 1;
}

int clCancelUpgradeOrProduce::Execute(IWindow& window, Message& message) {
    // The user value of the window holds the queue entry to cancel; a value of -1 would mean the
    // current one, as in kCurrentEntry.
    if (clClientHandler* session = Session())
        session->RequestCancel(MessageOrFiringWindow(window, message).GetUserValue());
    return 1;
}

int clUnitBackMenu::Execute(IWindow&, Message&) {
    UISound();
    clClientHandler* session = Session();
    GameUI* ui = Interface();
    if (!session || !ui)
        return 1;
    // Posts the selection event for the first selected unit again, so the interface treats it as
    // newly selected and can leave the submenu. With nothing selected no message is posted.
    if (const kaRenderableUnit* leader = session->GetFirstSelectedUnit())
        ui->PostMessage(Message(kGameUnitSelected, -1, 0, 0, static_cast<int32_t>(leader->GetId())));
    return 1;
}

int clBuildingAbandon::Execute(IWindow&, Message&) {
    UISound();
    if (clClientHandler* session = Session())
        session->RequestAbandon();
    return 0;
}

int clBuildingRepair::Execute(IWindow&, Message&) {
    UISound();
    if (clClientHandler* session = Session())
        session->RequestRepair();
    return 1;
}

} // namespace WK_UI
