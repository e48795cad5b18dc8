/*
 * Keeps, replaces and deletes replay files through a panel whose name field decides what the
 * buttons act on. Register finds the controls and installs OnEvent on them; Show lists the folder
 * into replays, against which names are checked. The save button goes through TrySave, which
 * either calls Save directly or asks first, while a picked row only fills the name field.
 * wkLoadReplay overrides some of the virtual steps, so calls to ReloadList or ActionButton made
 * here may land there.
 */
#include "Game/Client/UI/Dialogs/wkSaveReplay.h"

#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIWindowManager.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/Catalogues/kaMessagesManager.h"
#include "Game/Client/Net/clConnectionManager.h"
#include "Game/Client/UI/Core/GameUI.h"
#include "Stockpile/Log.h"
#include "Stockpile/Strings.h"

namespace WK_UI {

namespace {

constexpr const char* kSaveButton = "SaveReplay";
constexpr const char* kDeleteButton = "DeleteReplay";
constexpr const char* kNameField = "ReplayFileName";
constexpr const char* kList = "ReplayFileNamesListBox";
constexpr const char* kReplaceConfirmed = "ReplaySaveConfirmed";
constexpr const char* kSaveDeleteConfirmed = "ReplaySaveDeleteConfirmed";

// Gives a view that compares without regard to case. It does not own the text, so the string must
// outlive it.
Strings::ci_string_view Ci(const std::string& text) {
    return {text.data(), text.size()};
}

// The network client whose recording a kept replay ends; null when none plays.
clClientNet* Recorder() {
    clConnectionManager* connections = g_main ? g_main->GetConnectionManager() : nullptr;
    return connections ? connections->GetNetworkClient() : nullptr;
}

void Enable(IWindow* control, bool on) {
    if (control)
        control->SetProperty(kPropertyEnabled, on ? 1 : 0);
}

} // namespace

wkSaveReplay::wkSaveReplay(std::string forbiddenCharacters)
    : forbiddenCharacters(std::move(forbiddenCharacters)) {}

std::string wkSaveReplay::CatalogueText(int id) {
    // Without g_main or its catalogue the text stays empty; the message box then shows nothing,
    // and the action that Ask passes along does not run.
    std::string text;
    int colour = 0;
    if (const kaMessagesManager* messages = g_main ? g_main->GetMessages() : nullptr)
        messages->GetMessage(id, text, colour);
    return text;
}

void wkSaveReplay::Ask(int textId, const std::string& confirm) {
    if (GameUI* ui = g_main ? g_main->GetGameUI() : nullptr)
        ui->ShowMessageBox(CatalogueText(textId), confirm, "");
}

void wkSaveReplay::Register(IWindow* layout) {
    window = layout;
    if (!window)
        return;
    saveButton = window->FindChild(kSaveButton);
    deleteButton = window->FindChild(kDeleteButton);
    nameField = window->FindChild(kNameField);
    // Null when the child is missing or is not a radio group; ReloadList then returns false.
    list = dynamic_cast<IRadioGroup*>(window->FindChild(kList));
    InstallCallbacks();
}

void wkSaveReplay::InstallCallbacks() {
    // The cast gives the braced list a single element type.
    for (IWindow* control : {saveButton, deleteButton, nameField, static_cast<IWindow*>(list)})
        if (control)
            control->SetEventCallback([this](IWindow& at, Message& message) { return OnEvent(at, message); });
}

// The panel opens over the game-over window, which holds all input: the panel takes it over until it
// is hidden again.
bool wkSaveReplay::Show(bool show) {
    if (!window)
        return false;
    window->SetProperty(kPropertyVisible, show ? 1 : 0);
    if (wkIWindowManager* windows = g_core ? g_core->GetWindowManager() : nullptr)
        windows->ShowModal(window, show ? 1 : 0, show);
    if (show) {
        ReloadList();
        // The base ReloadList leaves the buttons alone, so they are set here for whatever name the
        // field holds.
        UpdateButtons();
    }
    return true;
}

bool wkSaveReplay::IsVisible() const {
    return window && window->GetProperty(kPropertyVisible) != 0;
}

bool wkSaveReplay::ReloadList() {
    // The folder is read even without a list control, because NameExists searches replays.
    const uint32_t count = ListReplays(replays);
    if (!list)
        return false;
    for (uint32_t i = 0; i < count; ++i)
        list->SetRow(static_cast<int32_t>(i), i == 0 ? -1 : static_cast<int32_t>(i), replays[i].fileName);
    list->SetRowCount(static_cast<int32_t>(count));
    list->SetSelection(-1);
    return true;
}

std::string wkSaveReplay::GetEnteredName() const {
    return nameField ? nameField->GetText() : std::string();
}

std::string wkSaveReplay::GetFileName() const {
    const std::string name = GetEnteredName();
    const std::string extension = kReplayExtension;
    // So "duel" becomes "duel.rep", and "Duel.REP" stays as it is. A bare ".rep" is no longer than
    // the extension and becomes ".rep.rep".
    if (name.size() > extension.size() && Ci(name).substr(name.size() - extension.size()) == Ci(extension))
        return name;
    return name + extension;
}

bool wkSaveReplay::NameExists(std::string name) const {
    for (const kaReplayInfo& replay : replays)
        if (Ci(replay.fileName) == Ci(name))
            return true;
    return false;
}

bool wkSaveReplay::IsValidName(const std::string& name) const {
    return !name.empty() && name.find_first_of(forbiddenCharacters) == std::string::npos;
}

bool wkSaveReplay::UpdateButtons() {
    const bool valid = IsValidName(GetEnteredName());
    Enable(ActionButton(), valid);
    // Delete needs a name from the last listing: with "Duel.rep" as the one file listed, typing
    // "duel" enables both buttons, typing "duel2" only the action button.
    Enable(deleteButton, NameExists(GetFileName()));
    return valid;
}

bool wkSaveReplay::OnListSelection() {
    if (!list || !nameField)
        return true;
    // ReloadList sets -1 for no selection; the name field then keeps its text.
    const int32_t row = list->GetSelection();
    if (row >= 0 && static_cast<uint32_t>(row) < replays.GetCount())
        nameField->SetText(replays[static_cast<uint32_t>(row)].fileName);
    return true;
}

// Events bubble from a control to the windows around it; each is handled where it arose.
bool wkSaveReplay::From(const IWindow* control, const Message& message) const {
    return control && message.GetWindow() == control && message.param1 == control->GetId();
}

void wkSaveReplay::HandleCommonEvent(const Message& message) {
    if (message.type == kEventActivated && From(deleteButton, message)) {
        AskDelete();
    } else if (message.type == kEventChanged && From(nameField, message)) {
        UpdateButtons();
    } else if (message.type == kEventChanged && From(list, message)) {
        // The row's name goes into the field first, since UpdateButtons reads it from there.
        OnListSelection();
        UpdateButtons();
    }
}

int wkSaveReplay::OnEvent(IWindow& at, Message& message) {
    if (message.GetWindow() != &at)
        return 0;
    if (message.type == kEventActivated && From(saveButton, message)) {
        if (TrySave())
            Show(false);
    } else {
        HandleCommonEvent(message);
    }
    return 0;
}

bool wkSaveReplay::TrySave() {
    if (!UpdateButtons())
        return false;
    if (NameExists(GetFileName())) {
        // The result is true although nothing has been kept yet: the dialog closes while the
        // question is up, and the name stays in the field for Save to read.
        Ask(kReplaceQuestion, kReplaceConfirmed);
        return true;
    }
    return Save();
}

bool wkSaveReplay::Save() {
    const std::string name = GetFileName();
    if (KeepLastReplay(name, Recorder()))
        return true;
    SC_LOG(app, Error) << "The replay could not be kept as '" << name << "'.";
    return false;
}

void wkSaveReplay::AskDelete() {
    Ask(kDeleteQuestion, kSaveDeleteConfirmed);
}

bool wkSaveReplay::DeleteSelected() {
    // The name has to be read before the relisting, because wkLoadReplay empties the field in its
    // ReloadList.
    DeleteReplay(GetFileName());
    ReloadList();
    return true;
}

} // namespace WK_UI
