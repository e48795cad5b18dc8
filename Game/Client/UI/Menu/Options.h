// The main-menu manager: holds the window set of the menu (the top window of a menu layout), puts it on
// and takes it off the screen, gives the message box its home in it, and runs the fades with which the
// layout switches between the menu's panels:
//
//     <button name="Play" onClick="CaptureCurrentWindows;..." />   the panel on screen is remembered
//     <reaction name="..."><show window="MapsPanel"/><fire reaction="StartFadeTransition"/></reaction>
//
// StartFadeTransition fades the remembered panel out and the newly shown one in; "GetBack" returns to
// the panel before. While a game runs the in-game window hands it the in-game menu as its window set, so
// the same reactions switch the in-game menu's panels. GameUI owns the one instance.
#pragma once

#include "Engine/Api/UI/IWindow.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace WK_UI {

class CreateGameDlg;
class JoinDlg;
class Lobby;
class wkMessageBox;

class Options {
public:
    // Registers "GetBack". The message box, when there is one, is given a home in the shown menu. Needs
    // g_core.
    explicit Options(wkMessageBox* messageBox = nullptr);
    ~Options();
    Options(const Options&) = delete;
    Options& operator=(const Options&) = delete;

    // Adopts the layout's top window as the window set; false when it does not load (the window set is
    // then empty). Layout names are those under the interface's folder ("options.xml").
    bool LoadLayout(const std::string& file);
    void Show();
    void Hide();
    // Hides and lets the window set go.
    void Reset();
    // Hides and adopts the window, without showing it.
    void SetWindowSet(std::shared_ptr<IWindow> window);

    // The bodies of the reactions "CaptureCurrentWindows" and "StartFadeTransition"; the panel may be
    // null.
    void CaptureCurrentWindows();
    void StartFadeTransition(IWindow* panel);
    // "GetBack": fades back to the panel that the last transition faded out; 1.
    int GetBack(IWindow& window, Message& message);
    // Once a frame from the menu's renderer; true.
    bool UpdateFade();

    IWindow* GetWindowSet() const { return windowSet.get(); }
    bool IsShown() const { return shown; }
    bool IsFadeActive() const { return fadeActive; }
    // Set to end the program from the menu; the menu's renderer then returns false.
    bool IsQuitRequested() const { return quitRequested; }
    void SetQuitRequested(bool quit) { quitRequested = quit; }

    // The multiplayer dialogs, which live as long as the menu. The lobby's window is shown and hidden
    // with the menu's.
    Lobby* GetLobby() const { return lobby.get(); }
    JoinDlg* GetJoinDlg() const { return joinDlg.get(); }
    CreateGameDlg* GetCreateGameDlg() const { return createGameDlg.get(); }

    // A window of that name never takes part in a transition and stays as it is.
    static constexpr const char* kAlwaysOnTop = "AlwaysOnTop";

private:
    bool TakesPart(const IWindow* child) const;
    bool IsPrevious(const IWindow* child) const;
    void PrepareFadeIn(IWindow& child);
    void BeginFade();
    bool FadeOut(uint32_t step);
    void FadeIn(uint32_t step);
    int32_t Now() const;

    void ShowLobby();
    void HideLobby();

    // Made in this order by the constructor and deleted in the reverse order.
    std::unique_ptr<Lobby> lobby;
    std::unique_ptr<JoinDlg> joinDlg;
    std::unique_ptr<CreateGameDlg> createGameDlg;
    wkMessageBox* messageBox; // GameUI's; not owned
    std::shared_ptr<IWindow> windowSet;
    bool shown = false;
    bool quitRequested = false;
    // The game view's input capture while the menu is away, given back when it goes.
    uint8_t savedCapture = 1;
    // Windows of the window set, not owned.
    std::vector<IWindow*> previousWindows; // fade out
    std::vector<IWindow*> currentWindows;  // fade in
    bool fadeActive = false;
    // Core clock milliseconds.
    int32_t fadeStart = 0;
};

// The interface's layouts lie in one folder below the data folder; this gives a layout's data path.
std::string InterfaceLayoutPath(const std::string& file);

} // namespace WK_UI
