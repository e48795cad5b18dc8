// The loading screen: while a map or a saved game loads, the main thread is busy for seconds and draws
// nothing, so this screen shows a layout with a status line and a progress bar and redraws it from a
// thread of its own every 50 ms. GameUI owns one for the life of the program:
//
//     screen.Show();                              // stage 1, the drawing thread runs
//     screen.SetStatusText("Creating network Client");
//     screen.NextStage();                         // the bar glides towards the next third
//     screen.Hide();                              // one last frame with the bar full
//
// Its frame draws only its own window, so the main thread may hide, load and delete other windows
// meanwhile. The main thread hands the drawing thread the graphics context at Show and takes it back at
// Hide. Lock order: the screen lock, then the thread's own lock.
#pragma once

#include "Engine/Api/UI/IWindow.h"
#include "Game/Common/Util/wkThread.h"
#include "Platform/CriticalSection.h"

#include <cstdint>
#include <memory>
#include <string>

namespace WK_UI {

class LoadingScreen : public wkThread {
public:
    // The layout that GameUI starts with.
    static constexpr const char* kDefaultLayout = "LoadingScreens/default.xml";
    // Children of a loading-screen layout, by id.
    static constexpr int32_t kStatusTextId = 1;
    static constexpr int32_t kBuildDateId = 3;
    static constexpr int32_t kProgressBarId = 6;
    // The progress runs through stages 1 to 3 while shown; 0 before the first Show.
    static constexpr int32_t kLastStage = 3;
    // Milliseconds between two frames of the drawing thread.
    static constexpr uint32_t kFrameMs = 50;

    // Loads `file`; the bar's full width is its width there.
    explicit LoadingScreen(const std::string& file);
    ~LoadingScreen() override;

    // Replaces the layout; true at once for the current one. False while the screen is shown, or when the
    // file does not load.
    bool SetLayout(const std::string& file);
    // False while the screen is active.
    bool UnloadLayout();

    // Hides the system cursor, shows the window at stage 1 and lets the drawing thread run. Nothing
    // without a window or while shown.
    void Show();
    // Waits for one last frame with the bar full, parks the drawing thread, hides the window and shows
    // the system cursor again. Nothing while hidden.
    void Hide();
    void SetStatusText(const std::string& text);
    // One stage further, at most kLastStage.
    void NextStage();
    // Shown, and the drawing thread runs.
    bool IsActive() const;

    int32_t GetStage() const;
    const std::string& GetLayoutFile() const { return fileName; }
    // The text of the status line; empty without a window.
    std::string GetStatusText() const;
    // The progress bar's width in the last frame drawn.
    int32_t GetDrawnBarWidth() const;

protected:
    int Run() override;

private:
    // One frame: the bar's width for the stage and the time in it, then the window alone.
    void DrawFrame(double now, double& stageStart, int32_t& lastStage, bool& full);
    int32_t BarWidth(int32_t stage, double secondsInStage) const;

    std::shared_ptr<IWindow> window;
    bool shown = false;
    mutable Platform::CriticalSection screenLock;
    int32_t stage = 0;
    int32_t fullWidth = 0;
    bool finishRequested = false;
    int32_t drawnBarWidth = 0;
    std::string fileName;
};

} // namespace WK_UI
