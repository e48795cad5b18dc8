// The clue screen between two missions: a layout of its own, named by the finished mission's entry in
// the missions flow, with a spoken clue that the player plays, pauses, rewinds, fast-forwards and
// restarts, a bar that follows the clue, and buttons that open web pages through the link table. While
// it shows, the game music is off and the in-game window is hidden; the clue layout is then the message
// box's home.
//
//     clue.Register(loadedWindow);   // "GameOverNext", with the layout it loaded, or null
//     clue.Show(true);               // plays the clue, or goes on to the next mission without a layout
//     ...
//     clue.Show(false);              // "ClueNext": the sound and the layout go
//
// Reactions it registers: "ClueBuyMusic", "ClueFindOutMore", "ClueTalkAboutIt" (the link class
// "clue_buy_<n>", "clue_info_<n>" or "clue_talk_<n>", n the firing window's user value),
// "ClueRewindToZero" and the condition "ClueIsThereInternet". GameUI owns the one instance; main
// thread only.
#pragma once

#include "Engine/Api/UI/IWindow.h"
#include "Engine/Api/wkISound.h"
#include "Engine/Api/wkOwned.h"

#include <cstdint>
#include <memory>
#include <string>

namespace WK_UI {

class GameUI;

class wkClueScreen {
public:
    // Seconds that rewind and fast forward move.
    static constexpr double kSeekSeconds = 10.0;
    static constexpr const char* kNoInternetText = "Unable to connect to the Internet.";

    // Registers the screen's reactions. Needs g_core.
    explicit wkClueScreen(GameUI* owner);
    ~wkClueScreen();
    wkClueScreen(const wkClueScreen&) = delete;
    wkClueScreen& operator=(const wkClueScreen&) = delete;

    // Takes the loaded clue layout and finds its player controls. Null does nothing.
    void Register(std::shared_ptr<IWindow> window);
    void Show(bool visible);
    int Play();
    int Pause();
    int Rewind();
    int FastForward();
    int RewindToZero();
    // Per frame while visible: the bar follows the clue.
    void UpdateProgress();
    // The link table could be read when the screen was last shown.
    int IsThereInternet() { return internet ? 1 : 0; }
    int OnBuyMusic(IWindow& source, Message& message);
    int OnFindOutMore(IWindow& source, Message& message);
    int OnTalkAboutIt(IWindow& source, Message& message);
    // Opens the link of the class in the browser, or says why not.
    void OpenLink(const std::string& urlClass);

    IWindow* GetWindow() const { return window.get(); }
    wkISound* GetClueSound() const { return clueSound.get(); }
    bool IsVisible() const { return visible; }
    bool IsPaused() const { return paused; }
    double GetPausedPosition() const { return pausedPosition; }

private:
    void ShowScreen();
    void HideScreen();
    void StartClue();
    // Where the clue is: the remembered place while paused, else the sound's.
    double Position() const;
    void PlayAt(double seconds);
    void SetButtons(bool playing);
    void BindMessageBox();
    void UnbindMessageBox();

    GameUI* owner;
    std::shared_ptr<IWindow> window;
    IWindow* playButton = nullptr;
    IWindow* pauseButton = nullptr;
    IWindow* progressBar = nullptr;
    uint32_t fullWidth = 0;
    bool visible = false;
    wkOwned<wkISound> clueSound;
    bool internet = true;
    bool paused = false;
    double pausedPosition = 0.0;
};

} // namespace WK_UI
