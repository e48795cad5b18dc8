/*
 * Passes the layouts' replay reactions on to the save and load replay dialogs, which GameUI owns
 * or at least hands out. Each reaction looks its dialog up anew when it fires, does nothing if
 * there is none, and returns 1 either way.
 */
#include "Game/Client/UI/Dialogs/ReplayDialogReactions.h"

#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/UI/Dialogs/wkSaveReplay.h"

namespace WK_UI {

namespace {

// Null without the main object, which is why both lookups below test it before they ask for a
// dialog.
GameUI* Ui() {
    return g_main ? g_main->GetGameUI() : nullptr;
}

wkSaveReplay* SaveDialog() {
    GameUI* ui = Ui();
    return ui ? ui->GetSaveReplayDlg() : nullptr;
}

wkLoadReplay* LoadDialog() {
    GameUI* ui = Ui();
    return ui ? ui->GetLoadReplayDlg() : nullptr;
}

} // namespace

int clRegisterSaveReplayDlg::Execute(IWindow& window, Message&) {
    if (wkSaveReplay* dialog = SaveDialog())
        dialog->Register(&window);
    return 1;
}

int clGameOverSaveReplay::Execute(IWindow&, Message&) {
    if (wkSaveReplay* dialog = SaveDialog())
        dialog->Show(true);
    return 1;
}

int clReplaySaveConfirmed::Execute(IWindow&, Message&) {
    if (wkSaveReplay* dialog = SaveDialog())
        dialog->Save();
    return 1;
}

int clReplaySaveDeleteConfirmed::Execute(IWindow&, Message&) {
    if (wkSaveReplay* dialog = SaveDialog())
        dialog->DeleteSelected();
    return 1;
}

int clReplayLoadDeleteConfirmed::Execute(IWindow&, Message&) {
    if (wkLoadReplay* dialog = LoadDialog())
        dialog->DeleteSelected();
    return 1;
}

} // namespace WK_UI
