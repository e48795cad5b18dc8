// The catalogue's reactions of the menu's game flow: leaving the program, the fades between the menu's
// panels, starting the storyline or the tutorial, the in-game menu, the options window and drop-down
// lists. The layouts fire them by name:
//
//     <button name="Exit" onClick="ExitGame"/>
//     <button name="Tutorial" onClick="StartTutorial"/>
//
// Each is stateless and returns 1.
#pragma once

#include "Engine/Api/UI/IEventReaction.h"

namespace WK_UI {

// Hides the main menu and asks it to end the program.
class clExitGame : public IEventReaction {
public:
    clExitGame() : IEventReaction("ExitGame") {}
    int Execute(IWindow& window, Message& message) override;
};

// Fades from the panel that holds the firing window to the windows the layout has shown since.
class clStartFadeTransition : public IEventReaction {
public:
    clStartFadeTransition() : IEventReaction("StartFadeTransition") {}
    int Execute(IWindow& window, Message& message) override;
};

// Remembers the menu's panels on screen, before the layout switches them.
class clCaptureCurrentWindows : public IEventReaction {
public:
    clCaptureCurrentWindows() : IEventReaction("CaptureCurrentWindows") {}
    int Execute(IWindow& window, Message& message) override;
};

// Starts the storyline's first mission.
class clLoadNStartSinglePlayer : public IEventReaction {
public:
    clLoadNStartSinglePlayer() : IEventReaction("StartSinglePlayer") {}
    int Execute(IWindow& window, Message& message) override;
};

// Starts the tutorial's first mission.
class clLoadNStartTutorial : public IEventReaction {
public:
    clLoadNStartTutorial() : IEventReaction("StartTutorial") {}
    int Execute(IWindow& window, Message& message) override;
};

// Hides the firing window.
class clHideMe : public IEventReaction {
public:
    clHideMe() : IEventReaction("HideMe") {}
    int Execute(IWindow& window, Message& message) override;
};

// Hides the firing window's parent.
class clHideParent : public IEventReaction {
public:
    clHideParent() : IEventReaction("HideParent") {}
    int Execute(IWindow& window, Message& message) override;
};

// Opens the in-game menu when it is closed and closes it, resuming the game, when it is open.
class clShowInGameMenu : public IEventReaction {
public:
    clShowInGameMenu() : IEventReaction("SwitchInGameMenu") {}
    int Execute(IWindow& window, Message& message) override;
};

// Binds the firing window to the options dialog.
class clRegisterOptionsDlg : public IEventReaction {
public:
    clRegisterOptionsDlg() : IEventReaction("RegisterOptionsDlg") {}
    int Execute(IWindow& window, Message& message) override;
};

// Fills the options dialog's controls from the settings.
class clReloadOptions : public IEventReaction {
public:
    clReloadOptions() : IEventReaction("ReloadOptions") {}
    int Execute(IWindow& window, Message& message) override;
};

// Opens the list beside the firing button: the first hidden sibling, shown modally.
class clDropdown : public IEventReaction {
public:
    clDropdown() : IEventReaction("Dropdown") {}
    int Execute(IWindow& window, Message& message) override;
};

} // namespace WK_UI
