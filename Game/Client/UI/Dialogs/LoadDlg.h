// The controllers of the two saved-game panels: a list of the saved games on disk ("SaveFilesSelect")
// and a name field ("FileNameInput"). They fill the list, copy a picked row into the name field, keep the
// name that the player typed and answer whether a saved game of that name exists. Loading, saving and
// deleting, and the questions asked first, are reactions of the catalogue that read the name from here
// (SaveLoadReactions.h); so are binding a dialog to its panel and hiding it.
//
//     <window name="LoadGamePanel" onLoad="RegisterLoadDlg" onShow="LoadDlg/ReloadSavesList">
//         <list name="SaveFilesSelect" onChange="LoadDlg/InitSaveFileName"/>
//         <edit name="FileNameInput"/>
//     </window>
//
// GameUI makes one LoadDlg and then one SaveDlg, which differs only in the names of its handlers; both
// live as long as GameUI. Main thread only.
#pragma once

#include "Engine/Api/UI/IRadioGroup.h"
#include "Engine/Api/UI/ITextEdit.h"
#include "Engine/Api/UI/IWindow.h"
#include "Stockpile/Strings.h"

#include <string>

namespace WK_UI {

class LoadDlg {
public:
    // Registers "LoadDlg/InitSaveFileName", "LoadDlg/SaveFileExists" and "LoadDlg/ReloadSavesList" unless
    // the registry holds them already, then empties the saved-game list. Needs g_core.
    LoadDlg();
    virtual ~LoadDlg();
    LoadDlg(const LoadDlg&) = delete;
    LoadDlg& operator=(const LoadDlg&) = delete;

    // The name input becomes the bound window's child "FileNameInput" (null when missing or no text
    // field); nothing without a window.
    virtual void FindFileNameInput();
    // The picked row's file name goes into the name field; 1.
    virtual int CopySelectionToName();
    // Reads the name field (empty without one) and keeps it.
    virtual const std::string& GetName();
    // The name that the last GetName read.
    virtual const std::string& GetNameRef();
    // Whether the list's last filling holds the name, ".sav" added when missing, in any case.
    virtual bool FileExists(Strings::ci_string name);
    // FileExists of the typed name, as 1 or 0: a condition of the layouts.
    virtual int SaveFileExists();
    // Empties the name field and fills the list from the saved games on disk, nothing picked; 1.
    int ReloadSavesList();

    // The registration reactions bind the panel and its list; null unbinds.
    void Bind(IWindow* panel, IRadioGroup* files) {
        window = panel;
        list = files;
    }
    IWindow* GetWindow() const { return window; }
    IRadioGroup* GetList() const { return list; }
    ITextEdit* GetNameInput() const { return nameInput; }

protected:
    // The names of the three handlers; with `askFirst`, a name the registry holds keeps its binding.
    struct Names {
        const char* initSaveFileName;
        const char* saveFileExists;
        const char* reloadSavesList;
    };
    template <typename Dialog>
    void RegisterHandlers(Dialog* self, const Names& names, bool askFirst);

private:
    ITextEdit* nameInput = nullptr;
    IWindow* window = nullptr;
    IRadioGroup* list = nullptr;
    std::string lastName;
};

class SaveDlg : public LoadDlg {
public:
    // The load dialog's part, then "SaveDlg/InitSaveFileName", "SaveDlg/SaveFileExists" and
    // "SaveDlg/ReloadSavesList".
    SaveDlg();
};

// Appends the extension unless the name already ends in it, in any case: "quick" and ".sav" give
// "quick.sav", ".sav" gives ".sav.sav", "Quick.SAV" stays.
void AddSaveExtension(std::string& name, std::string extension);
void AddSaveExtension(Strings::ci_string& name, std::string extension);

} // namespace WK_UI
