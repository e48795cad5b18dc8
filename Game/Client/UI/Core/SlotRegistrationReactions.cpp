#include "Game/Client/UI/Core/SlotRegistrationReactions.h"

#include "Engine/Api/UI/IWindow.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/UI/Hud/MainIngameWnd.h"

namespace WK_UI {

namespace {

// The in-game window that is loading or on screen.
MainIngameWnd* InGameWindow() {
    GameUI* ui = g_main ? g_main->GetGameUI() : nullptr;
    return ui ? ui->GetMainWindow() : nullptr;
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

} // namespace WK_UI
