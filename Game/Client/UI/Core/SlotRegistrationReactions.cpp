/*
 * Records the ids and windows of the display's slots in the in-game window or in GameUI, where
 * other code finds them. Some reactions take the firing window and the scroll slot takes the
 * message's, so the layout has to fire each in the matching way. The ability and production lists
 * keep the order of registration and hold an id once.
 */
#include "Game/Client/UI/Core/SlotRegistrationReactions.h"

#include "Engine/Api/UI/IWindow.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/UI/Core/ReactionContext.h"
#include "Game/Client/UI/Hud/MainIngameWnd.h"

namespace WK_UI {

using namespace Reactions;

namespace {

// Appends the id unless the list holds it; 0 when it did.
int AppendOnce(kaArray<int32_t>& ids, int32_t id) {
    // With 5 and 7 held, 7 gives 0 and changes nothing; 9 is appended and gives 1.
    for (const int32_t held : ids)
        if (held == id)
            return 0;
    ids.PushBack(id);
    return 1;
}

} // namespace

int clRegisterInventorySlot::Execute(IWindow& window, Message&) {
    if (MainIngameWnd* inGame = InGameWindow())
        inGame->RegisterInventorySlot(static_cast<uint32_t>(window.GetId()));
    return 1;
}

int clRegisterScrollSlot::Execute(IWindow&, Message& message) {
    MainIngameWnd* inGame = InGameWindow();
    if (inGame && message.GetWindow())
        inGame->RegisterScrollSlot(*message.GetWindow());
    return 1;
}

int clRegisterAbilitySlot::Execute(IWindow& window, Message&) {
    GameUI* ui = Interface();
    if (!ui)
        return 0;
    ui->AddActionSlot(window.GetId());
    // The answer speaks for the ability list alone, not for the action slot added above.
    return AppendOnce(ui->abilitySlotIds, window.GetId());
}

int clRegisterProductionSlot::Execute(IWindow& window, Message&) {
    GameUI* ui = Interface();
    if (!ui)
        return 0;
    // The flag belongs to GameUI and is cleared on first use, so later production slots join only
    // their own list.
    if (ui->firstProductionSlot) {
        ui->AddActionSlot(window.GetId());
        ui->firstProductionSlot = false;
    }
    return AppendOnce(ui->productionSlotIds, window.GetId());
}

int clRegisterMoveAquireSlot::Execute(IWindow& window, Message&) {
    if (GameUI* ui = Interface())
        ui->moveAcquireSlotId = window.GetId();
    return 1;
}

} // namespace WK_UI
