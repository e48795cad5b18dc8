// The replay dialogs. wkSaveReplay keeps the replay of the game just played under a name that the player
// types or picks from the list of replays, and deletes replays; wkLoadReplay plays a replay back and
// deletes replays. Both show the "*.rep" files of the replay folder in "ReplayFileNamesListBox", keep the
// chosen name in "ReplayFileName", and enable "SaveReplay" (or "LoadReplay") and "DeleteReplay" as the
// name changes. Replacing and deleting a file are asked first through the message box, whose answers
// come back as the reactions "ReplaySaveConfirmed", "ReplaySaveDeleteConfirmed" and
// "ReplayLoadDeleteConfirmed".
//
//     <window name="SaveReplayDlg" onLoad="RegisterSaveReplayDlg">
//       <edit name="ReplayFileName"/> <list name="ReplayFileNamesListBox"/>
//       <button name="SaveReplay"/> <button name="DeleteReplay"/>
//     </window>
//
// GameUI owns one of each. Names are compared without regard to case. Main thread only.
#pragma once

#include "Engine/Api/UI/IRadioGroup.h"
#include "Engine/Api/UI/IWindow.h"
#include "Game/Client/Net/clReplayList.h"
#include "Game/Common/Util/kaArray.h"

#include <string>

namespace WK_UI {

class wkSaveReplay {
public:
    // The characters that a replay name may not hold: those that a file name cannot.
    static constexpr const char* kForbiddenCharacters = "\\/:*?\"<>|";
    // Catalogue texts of the two questions.
    static constexpr int kReplaceQuestion = 88;
    static constexpr int kDeleteQuestion = 89;

    explicit wkSaveReplay(std::string forbiddenCharacters);
    virtual ~wkSaveReplay() = default;
    wkSaveReplay(const wkSaveReplay&) = delete;
    wkSaveReplay& operator=(const wkSaveReplay&) = delete;

    virtual void AskDelete();
    // Lists the replay folder into the list, nothing selected. False without a list.
    virtual bool ReloadList();
    // Enables the buttons for the entered name; answers whether the name is valid.
    virtual bool UpdateButtons();
    // Copies the picked row's file name into the name field.
    virtual bool OnListSelection();
    // The controls' events; always 0, so their own reactions still run.
    virtual int OnEvent(IWindow& window, Message& message);
    virtual std::string GetEnteredName() const;
    // The entered name with ".rep", unless it already ends with it (in any case).
    virtual std::string GetFileName() const;
    virtual bool NameExists(std::string name) const;
    virtual bool Show(bool show);
    // Binds the dialog to its layout window and finds its controls; null unbinds it.
    virtual void Register(IWindow* window);
    virtual bool IsVisible() const;
    // Deletes the named replay, then lists the folder again.
    virtual bool DeleteSelected();

    // The save button: false, and the dialog stays open, for an invalid name or a failed keep.
    bool TrySave();
    // Keeps the last recording under the entered name; false, with a log record, when it failed.
    bool Save();

    const kaArray<kaReplayInfo>& GetReplays() const { return replays; }
    IWindow* GetWindow() const { return window; }

protected:
    // Puts the dialog's own event callback on each control that was found.
    virtual void InstallCallbacks();
    // The button that the name's validity enables: save, or load.
    virtual IWindow* ActionButton() const { return saveButton; }
    // The events of the delete button, the name field and the list, which both dialogs handle alike.
    void HandleCommonEvent(const Message& message);
    // The text of a catalogue message; empty when there is none.
    static std::string CatalogueText(int id);
    // Asks through the message box; an empty text asks nothing.
    static void Ask(int textId, const std::string& confirm);
    // A name that may become a file: not empty, none of the forbidden characters.
    bool IsValidName(const std::string& name) const;
    bool From(const IWindow* control, const Message& message) const;

    std::string forbiddenCharacters;
    IWindow* window = nullptr; // the layout's; none of these is owned
    IWindow* saveButton = nullptr;
    IWindow* deleteButton = nullptr;
    IWindow* nameField = nullptr;
    IRadioGroup* list = nullptr;
    kaArray<kaReplayInfo> replays;
};

class wkLoadReplay : public wkSaveReplay {
public:
    // Registers "LoadReplay.ReloadList" and "LoadReplay.Register". Needs g_core.
    explicit wkLoadReplay(std::string forbiddenCharacters);

    void AskDelete() override;
    // Also empties the name field.
    bool ReloadList() override;
    // Also lists the folder again when its window is shown.
    int OnEvent(IWindow& window, Message& message) override;

    // "LoadReplay.Register": binds the layout window; 1.
    int OnRegister(IWindow& window, Message& message);
    // "LoadReplay.ReloadList": 1.
    int OnReloadList();
    // Starts the playback of the named replay; false for an invalid name or a failed start.
    bool LoadSelected();

private:
    void InstallCallbacks() override;
    IWindow* ActionButton() const override { return loadButton; }

    IWindow* loadButton = nullptr;
};

} // namespace WK_UI
