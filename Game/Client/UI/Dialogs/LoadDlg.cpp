/*
 * Fills the saved-game panels and answers questions about the typed name. Both dialogs work on one
 * shared list, SaveGameList(): ReloadSavesList refills it from disk, and FileExists searches it
 * without a look at the disk, so an answer is as old as the last filling. A panel must be bound,
 * and its name field found, before the name can be read or shown.
 */
#include "Game/Client/UI/Dialogs/LoadDlg.h"

#include "Engine/Api/UI/HandlerDelegates.h"
#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIReactionRegistry.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/Net/clSaveGameList.h"

namespace WK_UI {

namespace {

constexpr const char* kNameInput = "FileNameInput";
// The value of the list's first row; the others carry their index.
constexpr int32_t kFirstRowValue = -1;

} // namespace

void AddSaveExtension(std::string& name, std::string extension) {
    Strings::ci_string text = Strings::ToCi(name);
    AddSaveExtension(text, std::move(extension));
    name = Strings::FromCi(text);
}

void AddSaveExtension(Strings::ci_string& name, std::string extension) {
    const Strings::ci_string ending = Strings::ToCi(extension);
    // The length is compared first, which also keeps the subtraction from wrapping below zero for
    // a name shorter than the extension.
    if (name.size() <= ending.size() || name.compare(name.size() - ending.size(), ending.size(), ending) != 0)
        name += ending;
}

template <typename Dialog>
void LoadDlg::RegisterHandlers(Dialog* self, const Names& names, bool askFirst) {
    wkIReactionRegistry& registry = *g_core->GetReactionRegistry();
    const std::pair<const char*, int (Dialog::*)()> handlers[] = {
        {names.initSaveFileName, &Dialog::CopySelectionToName},
        {names.saveFileExists, &Dialog::SaveFileExists},
        {names.reloadSavesList, &Dialog::ReloadSavesList},
    };
    for (const auto& [name, member] : handlers) {
        // The load dialog asks first and leaves an existing binding alone; the save dialog
        // registers its names in any case.
        if (askFirst && registry.Find(name))
            continue;
        registry.Register(new NoparamsHandlerDelegate<Dialog>(name, self, member));
    }
}

LoadDlg::LoadDlg() {
    RegisterHandlers(this, {"LoadDlg/InitSaveFileName", "LoadDlg/SaveFileExists", "LoadDlg/ReloadSavesList"},
                     true);
    ClearSaveGameList();
}

// The list is shared, so the end of either dialog empties it for both.
LoadDlg::~LoadDlg() {
    ClearSaveGameList();
    SaveGameList() = kaArray<kaSaveGameInfo>();
}

// The base constructor runs first. As it asks before registering, the "LoadDlg/" names stay bound
// to the LoadDlg made earlier.
SaveDlg::SaveDlg() {
    RegisterHandlers(this, {"SaveDlg/InitSaveFileName", "SaveDlg/SaveFileExists", "SaveDlg/ReloadSavesList"},
                     false);
}

void LoadDlg::FindFileNameInput() {
    if (window)
        nameInput = dynamic_cast<ITextEdit*>(window->FindChild(kNameInput));
}

int LoadDlg::CopySelectionToName() {
    if (list && nameInput)
        nameInput->SetText(list->GetSelectedText());
    return 1;
}

const std::string& LoadDlg::GetName() {
    lastName.clear();
    if (nameInput)
        lastName = nameInput->GetText();
    return lastName;
}

const std::string& LoadDlg::GetNameRef() {
    return lastName;
}

// The name is taken by value, so the added extension doesn't reach the caller.
bool LoadDlg::FileExists(Strings::ci_string name) {
    AddSaveExtension(name, kSaveGameExtension);
    for (const kaSaveGameInfo& info : SaveGameList())
        if (Strings::ToCi(info.fileName) == name)
            return true;
    return false;
}

int LoadDlg::SaveFileExists() {
    return FileExists(Strings::ToCi(GetName())) ? 1 : 0;
}

int LoadDlg::ReloadSavesList() {
    if (nameInput)
        nameInput->SetText("");
    if (!list)
        return 1;
    list->SetProperty(kPropertyEnabled, 1);
    const uint32_t count = ListSaveGames(*g_core);
    const kaArray<kaSaveGameInfo>& saves = SaveGameList();
    // The loop stops at the smaller of the reported count and the array's size.
    for (uint32_t i = 0; i < count && i < saves.GetCount(); ++i)
        list->SetRow(static_cast<int32_t>(i), i == 0 ? kFirstRowValue : static_cast<int32_t>(i),
                     saves[i].fileName);
    const int32_t shown = list->GetRowCount(true);
    list->SetRowCount(static_cast<int32_t>(count));
    list->SetSelection(-1);
    // The visible property is set again only when the number of rows has changed.
    if (static_cast<int32_t>(count) != shown)
        list->SetProperty(kPropertyVisible, 1);
    return 1;
}

} // namespace WK_UI
