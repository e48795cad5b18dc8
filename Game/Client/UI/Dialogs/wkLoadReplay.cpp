/*
 * Plays a kept replay back, using the controls and listing that wkSaveReplay provides. Binding
 * runs OnRegister, the base Register and then the InstallCallbacks override, which adds the load
 * button and the window. From there events reach OnEvent, which handles the load button and the
 * shown window itself and passes the rest to HandleCommonEvent.
 */
#include "Game/Client/UI/Dialogs/wkSaveReplay.h"

#include "Engine/Api/UI/HandlerDelegates.h"
#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIReactionRegistry.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"

namespace WK_UI {

namespace {

constexpr const char* kLoadButton = "LoadReplay";
constexpr const char* kLoadDeleteConfirmed = "ReplayLoadDeleteConfirmed";

} // namespace

wkLoadReplay::wkLoadReplay(std::string forbiddenCharacters) : wkSaveReplay(std::move(forbiddenCharacters)) {
    wkIReactionRegistry& registry = *g_core->GetReactionRegistry();
    registry.Register(new NoparamsHandlerDelegate<wkLoadReplay>("LoadReplay.ReloadList", this,
                                                                &wkLoadReplay::OnReloadList));
    registry.Register(
        new StdHandlerDelegate<wkLoadReplay>("LoadReplay.Register", this, &wkLoadReplay::OnRegister));
}

int wkLoadReplay::OnRegister(IWindow& layout, Message&) {
    Register(&layout);
    return 1;
}

void wkLoadReplay::InstallCallbacks() {
    // The base Register has already set window and the shared controls, so only the load button is
    // looked up here. The window gets the callback too, since its shown event triggers the
    // relisting.
    loadButton = window->FindChild(kLoadButton);
    for (IWindow* control : {loadButton, window, deleteButton, nameField, static_cast<IWindow*>(list)})
        if (control)
            control->SetEventCallback([this](IWindow& at, Message& message) { return OnEvent(at, message); });
}

int wkLoadReplay::OnReloadList() {
    ReloadList();
    return 1;
}

bool wkLoadReplay::ReloadList() {
    const bool listed = wkSaveReplay::ReloadList();
    if (!listed)
        return false;
    if (nameField)
        nameField->SetText("");
    // The emptied name is invalid, so the load button is disabled until a valid name is typed or
    // picked.
    UpdateButtons();
    return true;
}

int wkLoadReplay::OnEvent(IWindow& at, Message& message) {
    if (message.GetWindow() != &at)
        return 0;
    if (message.type == kEventShown && window && message.param1 == window->GetId()) {
        ReloadList();
    } else if (message.type == kEventActivated && From(loadButton, message)) {
        if (LoadSelected())
            Show(false);
    } else {
        HandleCommonEvent(message);
    }
    return 0;
}

void wkLoadReplay::AskDelete() {
    Ask(kDeleteQuestion, kLoadDeleteConfirmed);
}

bool wkLoadReplay::LoadSelected() {
    if (!UpdateButtons() || !g_main)
        return false;
    return g_main->StartGame(false, clMain::GameReplay, GetReplayFolder() + GetFileName());
}

} // namespace WK_UI
