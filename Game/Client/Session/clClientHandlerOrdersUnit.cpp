// The requests that change what a unit is or holds, the queries of the leading unit, and the local
// player's lobby requests.
#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/Net/clClientNet.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Client/Session/clClientHandlerOrdersSupport.h"
#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/Units/kaRenderableUnit.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Stockpile/CfgVar.h"

namespace {

// Cheats work only while it is set; the key bindings, the interface's cheat reactions and the server
// find it by name.
Cfg::Var<bool> g_cheats_enabled("g_cheats_enabled", false, "Enable/Disable cheats");

// The one building that cannot be acquired.
constexpr const char* kNeutralBuilding = "NeutralBuilding";
// The lobby flag of a player who is ready.
constexpr uint8_t kReadyFlag = clPlayerInfo::kReadyFlag;
constexpr uint8_t kGoodSide = 1;
constexpr uint8_t kEvilSide = 2;

} // namespace

bool clClientHandler::RequestChangeUnit(uint32_t code) {
    if (!g_cheats_enabled.Value() || Selection.IsEmpty())
        return false;
    if (clClientNet* net = RequestClient())
        for (const uint32_t id : Selection)
            net->SendUnitChangeRequest(id, code);
    return true;
}

bool clClientHandler::RequestUpgrade(uint32_t choice) {
    clClientNet* net = RequestClient();
    const WK_UI::GameUI* ui = g_main ? g_main->GetGameUI() : nullptr;
    // A unit picked among those inside the selected building is upgraded alone.
    if (ui && ui->selectedInsideUnitId >= 0) {
        if (net)
            net->SendUnitUpgradeRequest(static_cast<uint32_t>(ui->selectedInsideUnitId), choice);
        return true;
    }
    if (Selection.IsEmpty())
        return false;
    if (net)
        for (const uint32_t id : Selection)
            net->SendUnitUpgradeRequest(id, choice);
    return true;
}

bool clClientHandler::RequestAbandon() {
    if (Selection.IsEmpty())
        return false;
    if (clClientNet* net = RequestClient())
        for (const uint32_t id : Selection)
            net->SendAbandonRequest(id);
    return true;
}

bool clClientHandler::RequestRepair() {
    if (Selection.IsEmpty())
        return false;
    if (clClientNet* net = RequestClient())
        for (const uint32_t id : Selection)
            net->SendRepairRequest(id);
    return true;
}

bool clClientHandler::RequestUseItem(uint32_t itemSlot) {
    if (Selection.IsEmpty())
        return false;
    if (clClientNet* net = RequestClient())
        for (const uint32_t id : Selection)
            net->SendUseItemRequest(id, itemSlot);
    return true;
}

bool clClientHandler::RequestCancel(int32_t entry) {
    if (Selection.IsEmpty())
        return false;
    // The current entry is the first of the leading unit's queue; an unknown unit has none.
    const bool current = entry == -1;
    if (const kaRenderableUnit* leading = FindUnit(Selection[0]);
        current && leading && !leading->productionQueue.IsEmpty())
        entry = static_cast<int32_t>(leading->productionQueue[0].id);
    if (clClientNet* net = RequestClient())
        net->SendUnitCancelRequest(Selection[0], static_cast<uint32_t>(entry), entry == -1 ? 1 : 0);
    return true;
}

bool clClientHandler::IsSelectionNeutral() const {
    const kaRenderableUnit* leading = GetFirstSelectedUnit();
    return leading && leading->GetSide() == 0;
}

bool clClientHandler::IsSelectionOwn() const {
    const kaRenderableUnit* leading = GetFirstSelectedUnit();
    return leading && leading->GetOwner() == LocalSlot;
}

bool clClientHandler::CanAbandonSelection() const {
    const kaRenderableUnit* leading = GetFirstSelectedUnit();
    return leading && leading->IsStatic() && !(leading->GetTemplate() && leading->GetTemplate()->noAbandon);
}

bool clClientHandler::CanAcquireSelection() const {
    const kaRenderableUnit* leading = GetFirstSelectedUnit();
    return leading && leading->IsStatic() &&
           !(leading->GetTemplate() && leading->GetTemplate()->name == kNeutralBuilding);
}

void clClientHandler::RequestReadyChange() {
    const clPlayerInfo* local = FindPlayer(LocalSlot);
    clClientNet* net = RequestClient();
    if (local && net)
        net->SendLobbyPlayer(LocalSlot, local->side, static_cast<uint8_t>(local->lobbyFlags ^ kReadyFlag),
                             local->name);
}

void clClientHandler::RequestSideChange(bool good) {
    const clPlayerInfo* local = FindPlayer(LocalSlot);
    clClientNet* net = RequestClient();
    if (local && net)
        net->SendLobbyPlayer(LocalSlot, good ? kGoodSide : kEvilSide, local->lobbyFlags, local->name);
}

bool clClientHandler::SendChat(uint8_t channel, const std::string& text) {
    clClientNet* net = RequestClient();
    return net && net->SendChat(LocalSlot, channel, text);
}
