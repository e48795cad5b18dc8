/*
 * Draws the main menu and decides each frame whether the program goes on. The constructor does all
 * the video set-up, so Render only draws the current frame and then the windows, and Update only
 * advances the fade and asks the menu about quitting. A stream that could not be opened stays null
 * and is handed to the drawing helper as such.
 */
#include "Game/Client/View/clRendererInterface.h"

#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIVideoPlayer.h"
#include "Engine/Api/wkIWindowManager.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/UI/Menu/Options.h"
#include "Game/Client/View/clFullScreenVideo.h"
#include "Stockpile/CfgVar.h"

namespace {

Cfg::Var<std::string> ui_main_menu_video_name("ui_main_menu_video_name", "video/intro_02.avi",
                                              "Name of background video in main menu");
Cfg::Var<int> ui_main_menu_video_frames("ui_main_menu_video_frames", 992,
                                        "Number of frames to play in background video in main menu");

WK_UI::Options* MainMenu(const clMain* application) {
    WK_UI::GameUI* ui = application ? application->GetGameUI() : nullptr;
    return ui ? ui->GetOptions() : nullptr;
}

} // namespace

clRendererInterface::clRendererInterface(clMain* application, const std::string& name)
    : application(application), name(name), timer(*g_core->GetTimer(), kaScaledTimer::Reading::Time1, 1.0),
      pacingTimer(*g_core->GetTimer(), kaScaledTimer::Reading::Time2, 1.0) {
    // An empty name leaves both `video` and `material` null.
    if (name.empty())
        return;
    if (wkIVideoPlayer* player = g_core->GetVideoPlayer())
        video = player->Open(ui_main_menu_video_name.Value(), "");
    if (video) {
        video->SetLooping(true);
        // A count below 1 sets no range and leaves the loop to the stream's own default.
        if (ui_main_menu_video_frames >= 1)
            video->SetLoopRange(0, ui_main_menu_video_frames);
        video->Seek(0);
        video->Play();
    }
    material = FindVideoMaterial();
}

clRendererInterface::~clRendererInterface() = default;

bool clRendererInterface::Update() {
    timer.Tick();
    WK_UI::Options* menu = MainMenu(application);
    // Without a menu nobody can ask to quit, so the program keeps running.
    if (!menu)
        return true;
    menu->UpdateFade();
    return !menu->IsQuitRequested();
}

void clRendererInterface::Render() {
    // The video comes first because the windows are drawn over it.
    DrawFullScreenVideo(video.get(), material, pacingTimer);
    if (wkIWindowManager* windows = g_core->GetWindowManager())
        windows->Draw();
}
