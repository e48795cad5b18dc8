/*
 * Carries out the reactions of the two saved-game panels, with the file name read from the LoadDlg
 * or SaveDlg. Dangerous steps are split in two: one reaction asks through a message box, which is
 * given the name of the reaction to confirm with, and another does the work. Loading is requested
 * from the main object, saving is requested from the server over the network, and deleting is done
 * here on the disk.
 */
#include "Game/Client/UI/Dialogs/SaveLoadReactions.h"

#include "Engine/Api/UI/IRadioGroup.h"
#include "Engine/Api/wkICore.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/Net/clClientNet.h"
#include "Game/Client/Net/clSaveGameList.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/UI/Core/ReactionContext.h"
#include "Game/Client/UI/Dialogs/LoadDlg.h"
#include "Platform/Sleep.h"
#include "Stockpile/Folders.h"

#include <filesystem>
#include <system_error>

namespace WK_UI {

using namespace Reactions;

namespace {

constexpr const char* kFileList = "SaveFilesSelect";
// "Saving is not possible in a multiplayer game."
constexpr uint32_t kMessageNoSaveInMultiplayer = 28;
// How long the main thread waits while the server writes the file.
constexpr uint32_t kSaveWaitMs = 1000;

constexpr const char* kConfirmLoadText = "This will Quit Your Current Game without Saving. Proceed?";
constexpr const char* kConfirmOverwriteText =
    "Do You Want to Overwrite the Previously Saved Game with the Same Name?";
constexpr const char* kConfirmDeleteText = "Are You Sure You Want to Delete Selected File?";

LoadDlg* LoadDialog() {
    GameUI* ui = Interface();
    return ui ? ui->GetLoadDlg() : nullptr;
}

LoadDlg* SaveDialog() {
    GameUI* ui = Interface();
    return ui ? ui->GetSaveDlg() : nullptr;
}

void Bind(LoadDlg* dialog, Message& message) {
    if (!dialog)
        return;
    // A message without a window unbinds the dialog, so the panel and the list are cleared
    // together.
    IWindow* panel = message.GetWindow();
    if (!panel) {
        dialog->Bind(nullptr, nullptr);
        return;
    }
    panel->Prepare();
    dialog->Bind(panel, dynamic_cast<IRadioGroup*>(panel->FindChild(kFileList)));
    // This searches the bound window, so it must follow the binding.
    dialog->FindFileNameInput();
}

// Tells which of the two panels a control belongs to, so that one reaction can serve both. False
// without a dialog or a bound panel.
bool HoldsWindow(const LoadDlg* dialog, int32_t id) {
    return dialog && dialog->GetWindow() && dialog->GetWindow()->GetChildById(id);
}

bool IsShown(const LoadDlg* dialog) {
    return dialog && dialog->GetWindow() && dialog->GetWindow()->GetProperty(kPropertyVisible) == 1;
}

void Ask(const char* text, const char* confirm) {
    if (GameUI* ui = Interface())
        ui->ShowMessageBox(text, confirm, "Cancel");
}

// Saving is refused in a game of several players, with the catalogue's message.
bool RefuseSaveInMultiplayer() {
    if (!g_main || !g_main->IsMultiplayerGame())
        return false;
    // The message needs a session, but the refusal holds without one.
    if (clClientHandler* session = Session())
        session->ShowMessage(kMessageNoSaveInMultiplayer, false, NetPoint::None());
    return true;
}

// The typed name "quick" gives "quick.sav"; a name that already ends in the extension, in any
// case, is kept.
std::string TypedFileName(LoadDlg* dialog) {
    std::string name = dialog ? dialog->GetName() : std::string();
    AddSaveExtension(name, kSaveGameExtension);
    return name;
}

} // namespace

// Judges the name as typed, before any extension is added, so an empty field is still recognised
// as empty.
bool IsValidSaveFileName(const std::string& name) {
    return !name.empty() && name.find_first_of(kForbiddenSaveNameCharacters) == std::string::npos;
}

int clRegisterLoadDlg::Execute(IWindow&, Message& message) {
    Bind(LoadDialog(), message);
    return 1;
}

int clRegisterSaveDlg::Execute(IWindow&, Message& message) {
    Bind(SaveDialog(), message);
    return 1;
}

int clHideLoadDlg::Execute(IWindow& window, Message& message) {
    const int32_t id = MessageOrFiringWindow(window, message).GetId();
    // A window found in the load panel hides that panel; any other window falls to the save panel.
    LoadDlg* dialog = HoldsWindow(LoadDialog(), id) ? LoadDialog() : SaveDialog();
    if (dialog && dialog->GetWindow())
        dialog->GetWindow()->SetProperty(kPropertyVisible, 0);
    return 1;
}

int clLoadSavedGame::Execute(IWindow&, Message&) {
    if (g_main)
        g_main->RequestLoadGame(TypedFileName(LoadDialog()));
    return 1;
}

int clConfirmLoadingSave::Execute(IWindow&, Message&) {
    Ask(kConfirmLoadText, "LoadSavedGame");
    return 1;
}

// A condition for both panels: the firing control's id decides whose name is tested. A control in
// neither panel leaves the name empty, which gives 0.
int clValidSaveFileNameInput::Execute(IWindow& window, Message&) {
    const int32_t id = window.GetId();
    std::string name;
    if (HoldsWindow(LoadDialog(), id))
        name = LoadDialog()->GetName();
    else if (HoldsWindow(SaveDialog(), id))
        name = SaveDialog()->GetName();
    return IsValidSaveFileName(name) ? 1 : 0;
}

int clSaveGame::Execute(IWindow&, Message&) {
    // The refusal comes before the question, so the player isn't asked about a save that can't
    // happen.
    if (!RefuseSaveInMultiplayer())
        Ask(kConfirmOverwriteText, "SaveNClose");
    return 1;
}

int clDoSaveGame::Execute(IWindow&, Message&) {
    // Tested again here, because this reaction runs separately from the one that asks.
    if (RefuseSaveInMultiplayer())
        return 1;
    if (clClientNet* net = Network())
        net->SendSaveGameRequest(TypedFileName(SaveDialog()));
    Platform::Sleep(kSaveWaitMs);
    return 1;
}

int clDeleteSave::Execute(IWindow&, Message&) {
    Ask(kConfirmDeleteText, "DeleteSave");
    return 1;
}

int clDoDeleteSave::Execute(IWindow&, Message&) {
    std::string folder;
    if (!GetSaveGameFolder(folder))
        return 1;
    std::string name;
    // The visible panel decides whose name is used, with the load panel tried first.
    if (IsShown(LoadDialog()))
        name = LoadDialog()->GetName();
    else if (IsShown(SaveDialog()))
        name = SaveDialog()->GetName();
    // The test stands before the name becomes part of a path; a name with such a character ends
    // the reaction with nothing removed.
    if (name.find_first_of(kForbiddenSaveNameCharacters) != std::string::npos)
        return 1;
    AddSaveExtension(name, kSaveGameExtension);
    // Names match without regard to case; the file goes under its own spelling on disk.
    ListSaveGames(*g_core);
    // If "quick" was typed and the disk holds "Quick.SAV", the name becomes "quick.sav" above and
    // "Quick.SAV" here. Without a match it stays as typed. If several files differ only in case,
    // the last one listed is taken.
    for (const kaSaveGameInfo& info : SaveGameList())
        if (Strings::ToCi(info.fileName) == Strings::ToCi(name))
            name = info.fileName;
    std::error_code error;
    // With the error code, remove reports a failure instead of throwing. The code isn't read, so
    // the reaction returns 1 whether or not a file was removed.
    std::filesystem::remove(Folders::NativePath(folder + JoinSavePath(name)), error);
    return 1;
}

} // namespace WK_UI
