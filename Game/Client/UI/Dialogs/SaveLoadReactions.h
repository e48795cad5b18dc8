// The catalogue's reactions of the saved-game panels: binding the load and save dialogs to their layout
// windows and hiding them, and the whole saved-game flow with its questions: load, overwrite, delete,
// and the check of a typed name. The layouts fire them by name:
//
//     <button name="Save" onClick="SaveDlg.Save"/>     (a layout reaction: ValidSaveFileName, then
//                                                        SaveDlg/SaveFileExists, then one of these)
//     <button name="Delete" onClick="Ask2Delete"/>
//
// Each is stateless and returns 1, but for the condition "ValidSaveFileName".
#pragma once

#include "Engine/Api/UI/IEventReaction.h"

#include <string>

namespace WK_UI {

// The characters that a saved game's name may not hold.
inline constexpr const char* kForbiddenSaveNameCharacters = "\\/:*?\"<>|";
// Whether the typed name may name a saved game: not empty, and none of the characters above.
bool IsValidSaveFileName(const std::string& name);

// The message's window becomes the load dialog's panel, with its file list and name field; a message
// without a window unbinds the dialog.
class clRegisterLoadDlg : public IEventReaction {
public:
    clRegisterLoadDlg() : IEventReaction("RegisterLoadDlg") {}
    int Execute(IWindow& window, Message& message) override;
};

class clRegisterSaveDlg : public IEventReaction {
public:
    clRegisterSaveDlg() : IEventReaction("RegisterSaveDlg") {}
    int Execute(IWindow& window, Message& message) override;
};

// Hides the load dialog's panel when the message's window lies in it, else the save dialog's.
class clHideLoadDlg : public IEventReaction {
public:
    clHideLoadDlg() : IEventReaction("HideLoadDlg") {}
    int Execute(IWindow& window, Message& message) override;
};

// Asks the program to load the typed name with ".sav" at its next frame.
class clLoadSavedGame : public IEventReaction {
public:
    clLoadSavedGame() : IEventReaction("LoadSavedGame") {}
    int Execute(IWindow& window, Message& message) override;
};

// Asks before a load ends the game on screen.
class clConfirmLoadingSave : public IEventReaction {
public:
    clConfirmLoadingSave() : IEventReaction("ConfirmLoadingSave") {}
    int Execute(IWindow& window, Message& message) override;
};

// 1 when the name typed in the dialog of the firing window may name a saved game, else 0.
class clValidSaveFileNameInput : public IEventReaction {
public:
    clValidSaveFileNameInput() : IEventReaction("ValidSaveFileName") {}
    int Execute(IWindow& window, Message& message) override;
};

// Asks before a save overwrites a saved game; refused in a multiplayer game.
class clSaveGame : public IEventReaction {
public:
    clSaveGame() : IEventReaction("ConfirmSaveFileOverwrite") {}
    int Execute(IWindow& window, Message& message) override;
};

// Sends the save request for the typed name with ".sav", and waits for the server to write it; refused
// in a multiplayer game.
class clDoSaveGame : public IEventReaction {
public:
    clDoSaveGame() : IEventReaction("DoSaveGame") {}
    int Execute(IWindow& window, Message& message) override;
};

// Asks before a saved game is deleted.
class clDeleteSave : public IEventReaction {
public:
    clDeleteSave() : IEventReaction("Ask2Delete") {}
    int Execute(IWindow& window, Message& message) override;
};

// Deletes the saved game named in the dialog on screen. A name that holds a forbidden character deletes
// nothing: with a slash or a backslash it could name a file outside the saved-game folder.
class clDoDeleteSave : public IEventReaction {
public:
    clDoDeleteSave() : IEventReaction("DoDeleteSave") {}
    int Execute(IWindow& window, Message& message) override;
};

} // namespace WK_UI
